// TScreen: what a screen's frame function works on. The program builds one
// for every frame from its own state; a test builds one over a fresh state.
#pragma once

#include <cstdint>
#include <string>

#include "audio/background_music.h"
#include "audio/sound_effects.h"
#include "content/catalogue.h"
#include "content/game_dirs.h"
#include "content/language.h"
#include "content/records.h"
#include "content/run_inputs.h"
#include "content/settings.h"
#include "content/theme.h"
#include "core/random.h"
#include "game/events.h"
#include "game/playfield.h"
#include "game/rules.h"
#include "game/scene.h"
#include "platform/platform.h"
#include "render/graphics.h"

namespace tabi {

// What start-up decides about the display, where the picture goes on it, and
// the language of the game's own texts.
struct TStartupState {
  bool StartupFailed = false;
  std::int32_t DesktopBits = 16;
  bool Mode320Available = true;
  std::int32_t ActiveResolution = 0;
  bool DisplayReady = false;
  bool FirstActivation = true;
  bool CursorReleased = false;
  std::int32_t ScreenOffsetX = 0, ScreenOffsetY = 0;
  TRect StretchRect{0, 0, 320, 240};
  std::uint16_t BackColorPixel = 0;
  TLanguage Language = TLanguage::Japanese;
};

struct TEditorState;

struct TScreen {
  platform::TPlatform& Platform;
  platform::TInput& Device;  // the device this frame polled (the player's, a demo's, the autoplay's)
  const TGameDirs& Dirs;     // the game directory and where the player's files go
  TSettings& Settings;
  TStartupState& Startup;
  TSceneState& Scene;
  TInputFlags& Input;
  TGraphics& Graphics;
  TPlayfield& Playfield;
  TSession& Session;
  TRandom& Random;    // the rules' generator: what a demo replays
  TRandom& Cosmetic;  // music and backwall picks, jitter: never changes play
  TSoundState& Sound;
  TMusicState& Music;
  TTheme& Theme;
  TThemeCatalogue& Catalogue;
  TStageComments& StageComments;
  TRecordBook& RecordBook;
  // Loads and saves RecordBook (its Files know the files this run leaves
  // alone), from a watched replay's books instead of the disk.
  TRunInputs& RunInputs;
  TEventSink& Events;
  std::int64_t& RoundLimitBalls;  // balls whose collision met the round limit (the soaks count them)
  // Off when block.ini could not be read at start-up: nothing replaces it.
  bool SettingsFileWritable = true;
  // The run's write policy (Dirs.WritesFiles).
  bool WritesFiles() const { return Dirs.WritesFiles; }
  // The stage editor's state (none in a screen that has no editor).
  TEditorState* Editor = nullptr;
  // A failure's band is over the foot of the picture this frame (frontend/failure_notice.h).
  bool FailureBandShown = false;
  // A record's replay the player chose to watch: the program plays it over
  // the screen after this frame (none in a screen that cannot).
  std::string* ReplayToWatch = nullptr;
};

// Plays one of the fifteen sounds placed by a horizontal pixel position.
void PlaySe(TScreen& screen, TSound sound, std::int32_t x);
// StageSetup of Session.Stage of the loaded theme.
void SetUpStage(TScreen& screen);
// The catalogue entry of Session.Theme, or null when there is none.
const TThemeInfo* CurrentThemeEntry(const TScreen& screen);
// Its file name ("" when there is none).
std::string CurrentThemeFile(const TScreen& screen);
// Its directory (whose stage/, midi/ and wall/ are its own): the game
// directory when there is none.
std::string CurrentThemeDir(const TScreen& screen);
// What PickPresentation chooses anew.
enum TPresentation : std::uint8_t { PresentMusic = 1, PresentBackwall = 2, PresentBoth = 3 };
// The game music and the backwall of the session's stage, each drawn from the
// cosmetic generator in that order; every pick of either goes through here.
void PickPresentation(TScreen& screen, TPresentation what);

// The rules' sound sink, playing through PlaySe.
class TScreenSound final : public TSoundSink {
 public:
  explicit TScreenSound(TScreen& screen) : screen_(screen) {}
  void PlaySound(TSound sound, std::int32_t x) override { PlaySe(screen_, sound, x); }

 private:
  TScreen& screen_;
};

}  // namespace tabi
