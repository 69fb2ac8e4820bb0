// The tick the program runs over and over: the frame (poll, clear, the scene,
// the limiter, frames per second, the indicators, present) and what comes
// around it (the autoplay's clicks, a demo's messages, the message pump, the
// music's completion).
#pragma once

#include <functional>

#include "app/autoplay_driver.h"
#include "app/demo.h"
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

// The program's hooks: the scene table and the indicators; a watched demo
// sets Fps as recorded, a recording notes it.
TFrameHooks ProgramFrameHooks(const TDemoPlayer* player, TDemoRecorder* recorder);

// Everything a tick works on. Player and Autoplay are optional.
struct TTick {
  TGame& Game;
  platform::TFormEvents& Events;  // where the window's messages go: the form, a recorder, or only closing
  platform::TFormEvents& Form;    // the form itself: a watched demo's messages go here
  TFrameHooks Hooks;
  TDemoPlayer* Player = nullptr;        // a demo being watched
  TAutoplayDriver* Autoplay = nullptr;  // the bar playing by itself
  std::int64_t Frames = 0;              // ticks run so far
};

// One tick, as RunGame and the soaks run it: the autoplay presses its buttons,
// the frame runs, the autoplay lets go, a watched demo delivers the messages
// recorded after this frame, the window's messages are handled, and a track
// that ended starts again. False, with nothing run, when the demo is over.
bool RunTick(TTick& tick);

// One frame, the ten steps in order. form receives the window messages that
// arrive while the limiter waits.
void RunFrame(TGame& game, platform::TFormEvents& form, const TFrameHooks& hooks);

// The limiter alone (step 4): waits until FrameRoop ms have passed since the
// last frame, processing messages meanwhile; negative FrameRoop never waits.
void WaitForFrameSlot(TGame& game, platform::TFormEvents& form);

// The frame's clear (step 2): the back surface in the back colour, except
// where the scene is about to copy the wall.
void ClearBackSurface(TGame& game);

// Puts the picture on the display (step 8) and presents it (step 9).
void PresentPicture(TGame& game);

// The input poll of step 1: the keyboard or the mouse device. Its result
// is not looked at; the scenes read the axes afterwards.
void PollDevice(TGame& game);

}  // namespace tabi
