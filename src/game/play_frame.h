// The game-state part of the play and serve frames: every step but the
// drawing, in the game's order, with what the flow needs to know afterwards.
#pragma once

#include "game/rules.h"

namespace tabi {

// Called by a frame at the point where the screen is drawn.
class TDrawStep {
 public:
  virtual ~TDrawStep() = default;
  virtual void Draw() = 0;
};

struct TPlayResult {
  bool MainBallLost = false;         // ball 0 reached the bottom line
  bool StageCleared = false;         // BlocksLeft is 0
  bool PauseRequested = false;       // BackRequest is set (left set for the flow to clear)
  std::int32_t RoundLimitBalls = 0;  // balls whose collision met the round limit this frame
};

// One ScenePlay frame:
//   1 game clock; 2 time bonus (not in Stage Select); 3 SceneTimer;
//   4 item slot selection; 5 item use; 6 bar bounce, token catching;
//   7 bar and ball motion, beams and tokens move; 8 ball-block collisions of
//   balls 0..24; 9 beam-block collisions; 10 cell timers; 11 item timers and
//   beam volleys; 12 effect timers; 13 lost extra balls, missed tokens;
//   14 draw (the callback, when given); then the result for the end checks.
// The end checks (miss, clear, pause, in that order, a later one overriding
// the scene an earlier one set) belong to the flow: it reads the result.
TPlayResult ScenePlayUpdate(TRuleContext& ctx, TPlayInput& input, std::int32_t& sceneTimer, TDrawStep* draw);

struct TServeResult {
  bool Launched = false;        // the ball left the bar: the scene becomes ScenePlay
  bool PauseRequested = false;  // BackRequest is set; pausing overrides the launch
};

// One SceneServe frame:
//   1 SceneTimer; 2 motion step, then ball 0 rides on the bar; 3 effect
//   timers, then draw (the callback, when given); 4 the launch on LeftDown
//   (SceneTimer := 0); 5 item slot selection.
// Step 6, the pause on BackRequest, belongs to the flow: it reads the result.
TServeResult SceneServeUpdate(TRuleContext& ctx, TPlayInput& input, std::int32_t& sceneTimer, TDrawStep* draw);

}  // namespace tabi
