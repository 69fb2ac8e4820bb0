// TGame: every piece of state the program owns, in one object, so that a test
// can make a fresh game. The form's handlers live here too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/scene.h"
#include "audio/background_music.h"
#include "audio/sound_effects.h"
#include "content/catalogue.h"
#include "content/records.h"
#include "content/settings.h"
#include "content/theme.h"
#include "game/playfield.h"
#include "game/rules.h"
#include "game/setup.h"
#include "core/random.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "render/graphics.h"

namespace tabi {

// What start-up decides about the display.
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
};

struct TGame {
  explicit TGame(platform::TPlatform& platform) : Platform(platform) { Graphics.Text = &platform.Text(); }
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  platform::TPlatform& Platform;
  std::string AppDir;  // with a trailing "/"

  TSettings Settings;
  TStartupState Startup;
  TSceneState SceneState;
  TInputFlags Input;
  TPlayfield Playfield;
  TSession Session;
  TRandom Random;
  TSoundState Sound;
  TMusicState Music;

  TGraphics Graphics;  // BackSurface, the sheets, the blender

  TTheme Theme;
  TThemeCatalogue ThemeCatalogue;
  TStageComments StageComments;
  TRecordBook RecordBook;

  // Balls whose collision met the round limit (the frame ended their turn).
  std::int64_t RoundLimitBalls = 0;

  // A played demo brings its own settings, which must not end up in block.ini.
  bool SaveSettingsOnExit = true;

  // The input device the frame polls: the platform's, or a demo's stand-in.
  platform::TInput* InputDevice = nullptr;
  platform::TInput& Device() { return InputDevice ? *InputDevice : Platform.Input(); }
};

// StageSetup of Session.Stage of the loaded theme.
void SetUpStage(TGame& game);
// The catalogue entry of Session.Theme, or null when there is none.
const TThemeInfo* CurrentThemeEntry(const TGame& game);
// Its file name ("" when there is none).
std::string CurrentThemeFile(const TGame& game);

// Plays one of the fifteen sounds placed by a horizontal pixel position.
void PlaySe(TGame& game, TSound sound, std::int32_t x);

// The rules' sound sink, playing through PlaySe.
class TGameSound final : public TSoundSink {
 public:
  explicit TGameSound(TGame& game) : game_(game) {}
  void PlaySound(TSound sound, std::int32_t x) override { PlaySe(game_, sound, x); }

 private:
  TGame& game_;
};

}  // namespace tabi
