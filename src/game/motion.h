// Bar and ball motion: the bar's velocity from the keyboard or the mouse, the
// moves of the bar and the balls, the ceiling, the bar bounce, the launch and
// the lost extra balls.
#pragma once

#include "game/rules.h"

namespace tabi {

// The bar's velocity for this frame from the input (keyboard or mouse mode).
void UpdateBarVelocity(TPlayfield& playfield, const TSettings& settings, const TPlayInput& input);
// The whole motion step: bar velocity, trails, history, the bar's move and wall
// limits, every ball's move and the ceiling, then beams and tokens.
void MotionStep(TPlayfield& playfield, const TSettings& settings, const TPlayInput& input, TSoundSink& sound);
// Beams rise 4 pixels and tokens fall 2 pixels.
void MoveBeamsAndTokens(TPlayfield& playfield);
// Turns every ball that meets the bar back upwards with its new sideways speed.
void BarBounce(TPlayfield& playfield, const TSettings& settings, TSoundSink& sound);
// The sideways speed a ball leaves the bar with.
std::int32_t BounceVX(const TPlayfield& playfield, const TSettings& settings, const TBall& ball);
// The main ball leaves the bar; LeftDown is cleared. The caller sets the scene.
void Launch(TPlayfield& playfield, const TSettings& settings, TPlayInput& input, TSoundSink& sound);
// Extra balls at or below the bottom line are parked again.
void ParkLostBalls(TPlayfield& playfield);

}  // namespace tabi
