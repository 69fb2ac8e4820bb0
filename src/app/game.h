// TGame: every piece of state the program owns, in one object, so that a test
// can make a fresh game. The form's handlers live here too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frontend/editor.h"
#include "frontend/failure_notice.h"
#include "frontend/help_page.h"
#include "frontend/screen.h"
#include "audio/background_music.h"
#include "audio/sound_effects.h"
#include "content/catalogue.h"
#include "content/game_dirs.h"
#include "content/records.h"
#include "content/run_inputs.h"
#include "content/settings.h"
#include "content/theme.h"
#include "game/playfield.h"
#include "game/rules.h"
#include "game/setup.h"
#include "mascot/mascot_events.h"
#include "core/random.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "render/graphics.h"

namespace tabi {

struct TGame {
  explicit TGame(platform::TPlatform& platform) : Platform(platform) { Graphics.Text = &platform.Text(); }
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  platform::TPlatform& Platform;
  TGameDirs Dirs;  // the game directory and where the player's files go

  TSettings Settings;
  TStartupState Startup;
  TSceneState SceneState;
  TInputFlags Input;
  TPlayfield Playfield;
  TSession Session;
  // Two generators: the rules draw from Random alone, so that a demo plays back
  // the same whatever music and backwalls a game directory holds; the picks of
  // music and backwall and the drawing's jitter draw from Cosmetic.
  TRandom Random;
  TRandom Cosmetic;
  TSoundState Sound;
  TMusicState Music;

  TGraphics Graphics;  // BackSurface, the sheets, the blender

  TTheme Theme;
  TThemeCatalogue ThemeCatalogue;
  TStageComments StageComments;
  TRecordBook RecordBook;
  // Every record book read and archive played, for a replay; its Files
  // load and save the record files.
  TRunInputs RunInputs;
  // The stage editor's document and view, kept while a test play runs.
  std::unique_ptr<TEditorState> Editor = std::make_unique<TEditorState>();

  std::int64_t FramesRun = 0;  // ticks of the frame loop so far
  // The text of a record's replay chosen on the records screen or the stage
  // select, played over the game after the frame that chose it.
  std::string ReplayToWatch;
  std::int64_t ReplaysWatched = 0;  // record replays played over the game so far
  // Balls whose collision met the round limit (the frame ended their turn).
  std::int64_t RoundLimitBalls = 0;

  // The desktop mascots told about the game's events, through the platform's
  // link (nobody on the null platform); the screens raise events through EventSink.
  TMascotEvents Mascot{TMascotContext{Settings, Dirs, ThemeCatalogue, Session, Platform.Display()},
                       Platform.MascotLink()};
  TEventSink* EventSink = &Mascot;

  TFailureNotices FailureNotices;  // what could not be saved or loaded, shown over the picture
  THelpPage Help;                  // F1: while open, no scene runs
  // Off when block.ini was there but could not be read at start-up: it still
  // holds the player's values, so nothing replaces it in this run.
  bool SettingsFileWritable = true;

  // The input device the frame polls: the platform's, or a demo's stand-in.
  platform::TInput* InputDevice = nullptr;
  platform::TInput& Device() { return InputDevice ? *InputDevice : Platform.Input(); }
};

// Seeds the rules' generator, then the cosmetic one from the rules' first draw.
void SeedGenerators(TGame& game, std::uint64_t seed);

// The screens' view of the game for this frame.
TScreen MakeScreen(TGame& game);

// The same services as the screens', for the program's own code and tests.
void SetUpStage(TGame& game);
std::string CurrentThemeFile(TGame& game);
std::string CurrentThemeDir(TGame& game);
void PlaySe(TGame& game, TSound sound, std::int32_t x);

}  // namespace tabi
