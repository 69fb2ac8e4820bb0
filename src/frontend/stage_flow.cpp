// SceneStageStart (the blocks fly in, the stage is announced) and SceneMiss
// (the bar falls away; the balls left, or the end of the game).
#include <string>

#include "frontend/flow_common.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "game/flow.h"
#include "game/setup.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Ball 0 and the bar rise 30 pixels into place while they fade in.
void DrawRisingBallAndBar(TScreen& screen, std::int32_t t) {
  TGraphics& g = screen.Graphics;
  const TBall& ball = screen.Playfield.Balls[0];
  const std::int32_t dy = 30 - t / 2;
  DrawSpriteBlended(g, screen.Settings, g.EffectSheet, CentiToPixel(ball.X), CentiToPixel(ball.Y) + dy, BlendMix,
                    g.Sprites.BallRects[0], 4 * t);
  DrawBarBlended(screen, dy, 4 * t);
}

}  // namespace

void SceneStageStartFrame(TScreen& screen) {
  auto& scene = screen.Scene;
  if (scene.SceneTimer == 0) BeginFlyIn(screen.Playfield, screen.Random);
  const std::int32_t t = ++scene.SceneTimer;
  const TPlayRender r = PlayRenderOf(screen);
  DrawWall(r);
  DrawRisingBallAndBar(screen, t);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  MoveCells(screen.Playfield, -1);
  DrawBlocks(r);  // over the frame and the HUD while they fly
  DrawWindow(screen.Graphics, screen.Settings, 3, 10, 25, 13);
  PutText(screen.Graphics, "Stage : " + std::to_string(screen.Session.Stage + 1) + " Start !!", 5, 11);
  // Escape pressed meanwhile is left for the serve, which pauses at once.
  if (t == StageStartFrames) {
    EnterScene(screen, SceneServe);
    scene.SceneTimer = 0;
  }
}

namespace {

void DrawMissPlayfield(TScreen& screen, std::int32_t t) {
  const TPlayRender r = PlayRenderOf(screen);
  DrawWall(r);
  if (t < 30) DrawObjectShadows(r);
  DrawBlocks(r);
  if (t < 30)
    DrawBallsAndBar(r);
  else
    DrawBarBlended(screen, MissBarDrop(t), MissBarAlpha(t));
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawEffects(r);
}

void EndMiss(TScreen& screen) {
  auto& scene = screen.Scene;
  if (scene.ReturnScene == SceneStageStart) {
    screen.Input.BackRequest = false;
    ResetMovingObjects(screen.Playfield);
    EnterScene(screen, SceneStageStart);
  } else if (screen.Session.Mode == ModeNormalGame) {
    EndOfGameRanking(screen);
  } else {
    EnterScene(screen, SceneRetry);
  }
  screen.Input.BackRequest = false;
  ResetSceneInput(scene, screen.Input);
}

}  // namespace

void SceneMissFrame(TScreen& screen) {
  auto& scene = screen.Scene;
  const std::int32_t t = scene.SceneTimer;
  if (t == 0) PlaySe(screen, SoundMiss2v, screen.Playfield.BarX / 100);
  RunEffectTimers(screen);
  DrawMissPlayfield(screen, t);
  TGraphics& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 8, 9, 20, 15);
  DrawSprite(g, g.BigFontSheet, 74, 82, TRect{80, 64, 160, 80});
  if (scene.ReturnScene == SceneStageStart)
    PutText(g, "Rest : " + std::to_string(screen.Session.Rest), 10, 13);
  else
    PutText(g, "No Chance.", 9, 13);
  scene.SceneTimer = t + 1;
  if (scene.SceneTimer == MissFrames) EndMiss(screen);
}

}  // namespace tabi
