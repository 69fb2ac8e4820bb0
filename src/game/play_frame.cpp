// The play and serve frames' game-state steps in their order.
#include "game/play_frame.h"

#include "core/counters.h"
#include "game/collision.h"
#include "game/hits.h"
#include "game/items.h"
#include "game/motion.h"
#include "game/setup.h"

namespace tabi {

// Advances the game by one frame, in play or while the ball waits on the bar, by running the rule
// steps in a fixed order on the shared playfield and session. Neither function picks the next
// scene; they only report what happened. In play the loss and clear flags are read after the draw
// callback, so they reflect what all the steps of the frame left behind.
TPlayResult ScenePlayUpdate(TRuleContext& ctx, TPlayInput& input, std::int32_t& sceneTimer, TDrawStep* draw) {
  TPlayfield& p = ctx.Playfield;
  TSession& s = ctx.Session;
  TPlayResult result;
  AdvancePlayClock(s);
  if (s.Mode != ModeStageSelect) s.TimeBonus = ComputeTimeBonus(s);
  StepUp(sceneTimer, 1, 256, 0);
  SelectItemSlot(p, input, ctx.Sound);
  UseItem(ctx, input);
  BarBounce(p, ctx.Settings, ctx.Sound);
  CatchTokens(p, s, ctx.Settings, ctx.Sound);
  MotionStep(p, ctx.Settings, input, ctx.Sound);
  for (std::int32_t i = 0; i < BallCount; ++i)
    if (ResolveBallCollisions(ctx, i)) ++result.RoundLimitBalls;
  BeamCollisions(ctx);
  CellTimers(ctx);
  ItemTimersAndBeams(p, ctx.Sound);
  EffectTimers(p, ctx.Settings);
  ParkLostBalls(p);
  MissTokens(p, s);
  if (draw != nullptr) draw->Draw();
  result.MainBallLost = p.Balls[0].Y >= BallLostY;
  result.StageCleared = p.BlocksLeft == 0;
  result.PauseRequested = input.BackRequest;
  return result;
}

TServeResult SceneServeUpdate(TRuleContext& ctx, TPlayInput& input, std::int32_t& sceneTimer, TDrawStep* draw) {
  TPlayfield& p = ctx.Playfield;
  TServeResult result;
  StepUp(sceneTimer, 1, 256, 0);
  MotionStep(p, ctx.Settings, input, ctx.Sound);
  // Set after MotionStep so that the ball follows the bar's new position. With BarX 11000 and
  // BarSize 2 the bar spans 9400 to 13400, and the 600-wide ball at 11100 shares its centre,
  // 11400.
  p.Balls[0].X = p.BarX + 100;
  EffectTimers(p, ctx.Settings);
  if (draw != nullptr) draw->Draw();
  if (input.LeftDown) {
    Launch(p, ctx.Settings, input, ctx.Sound);
    sceneTimer = 0;
    result.Launched = true;
  }
  SelectItemSlot(p, input, ctx.Sound);
  result.PauseRequested = input.BackRequest;
  return result;
}

}  // namespace tabi
