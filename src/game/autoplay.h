// The autoplay driver: the input a player would give, aiming the bar at the
// main ball with an error that changes now and then, so balls are also lost.
#pragma once

#include "game/rules.h"

namespace tabi {

// The driver's own memory between frames.
struct TAutoplayState {
  std::int32_t Error = 0;        // centipixels the bar's aim is off the ball
  std::int32_t ErrorFrames = 0;  // frames until the next error is drawn
};

// This frame's input: mouse motion or arrow keys (as Settings.Keyboard says)
// towards the main ball, a press at once while serving, and during play now
// and then an item use, a right click or a wheel notch (mouse mode only).
// Deterministic in its arguments; use a generator of its own so the game's
// draws stay the same. To drive the player's input path: AxisX is the poll's
// X axis (mouse motion, or -32767 / 0 / +32767 from the keyboard), DirectionZ
// the mouse's Z axis, and LeftDown / RightDown a button that goes down
// before the frame and up after it (a release before the frame would clear
// the press).
TPlayInput AutoplayInput(const TPlayfield& playfield, const TSettings& settings, bool serving, TAutoplayState& state,
                         TRandom& random);

}  // namespace tabi
