// TGame: every piece of state the program owns, in one object, so that a test
// can make a fresh game. The form's handlers live here too.
#pragma once

#include <cstdint>
#include <string>

#include "app/scene.h"
#include "app/sound_ids.h"
#include "audio/background_music.h"
#include "audio/sound_effects.h"
#include "content/settings.h"
#include "game/playfield.h"
#include "game/random.h"
#include "platform/platform.h"
#include "platform/surface.h"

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
  explicit TGame(platform::TPlatform& platform) : Platform(platform) {}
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

  TSurface BackSurface{320, 240};

  // The input device the frame polls: the platform's, or a demo's stand-in.
  platform::TInput* InputDevice = nullptr;
  platform::TInput& Device() { return InputDevice ? *InputDevice : Platform.Input(); }
};

// Plays one of the fifteen sounds placed by a horizontal pixel position.
void PlaySe(TGame& game, TSoundId sound, std::int32_t x);

}  // namespace tabi
