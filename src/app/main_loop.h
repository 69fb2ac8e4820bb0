// The frame: poll, clear, the scene, the limiter, frames per second, the
// indicators, present.
#pragma once

#include <functional>

#include "app/game.h"

namespace tabi {

// What a frame hands to code outside the game rules: demos observe the poll
// and override what the clock would give.
struct TFrameHooks {
  // After the frames-per-second count (step 5): a demo player sets Fps.
  std::function<void(TSceneState&)> AfterFps;
  // Draws the indicators (step 7) once the font exists.
  std::function<void(TGame&)> DrawIndicators;
  // Runs the scene's frame function (step 3).
  std::function<void(TGame&)> RunScene;
};

// One frame, the ten steps in order. form receives the window messages that
// arrive while the limiter waits.
void RunFrame(TGame& game, platform::TFormEvents& form, const TFrameHooks& hooks);

// The limiter alone (step 4): waits until FrameRoop ms have passed since the
// last frame, processing messages meanwhile; negative FrameRoop never waits.
void WaitForFrameSlot(TGame& game, platform::TFormEvents& form);

// Puts the picture on the display (step 8) and presents it (step 9).
void PresentPicture(TGame& game);

// The input poll of step 1: the keyboard or the mouse device. Its result
// is not looked at; the scenes read the axes afterwards.
void PollDevice(TGame& game);

}  // namespace tabi
