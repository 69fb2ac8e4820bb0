// SceneServe and ScenePlay wired to the rules, with the end checks of their
// frames: the pause from the serve; a lost ball, a clear and a pause in play.
#include "frontend/screens.h"

#include "content/catalogue.h"
#include "frontend/editor.h"
#include "frontend/flow_common.h"
#include "frontend/menus.h"
#include "game/flow.h"
#include "game/items.h"
#include "game/play_frame.h"
#include "render/play_render.h"

namespace tabi {

namespace {

void WriteBack(TScreen& screen, const TPlayInput& input) {
  screen.Input.LeftDown = input.LeftDown;
  screen.Input.RightDown = input.RightDown;
}

// Draws the play or serve picture at the point of the frame the rules name.
class TScreenDraw final : public TDrawStep {
 public:
  TScreenDraw(TScreen& screen, bool serving) : screen_(screen), serving_(serving) {}
  void Draw() override {
    const TPlayRender r = PlayRenderOf(screen_);
    if (serving_)
      DrawServeScreen(r);
    else
      DrawPlayScreen(r);
  }

 private:
  TScreen& screen_;
  bool serving_;
};

}  // namespace

TPlayInput ReadPlayInput(TScreen& screen) {
  TPlayInput in;
  in.AxisX = screen.Device.ReadAxes().Axes[0];
  const auto d = screen.Device.ReadDirections();
  in.DirectionX = d.Axes[0];
  in.DirectionZ = d.Axes[2];
  in.LeftDown = screen.Input.LeftDown;
  in.RightDown = screen.Input.RightDown;
  in.BackRequest = screen.Input.BackRequest;
  return in;
}

namespace {

// One frame of the rules with the player's input, drawn where the rules say;
// the flags the rules cleared go back to the input state.
template <typename TUpdate>
auto RunRules(TScreen& screen, bool serving, TUpdate update) {
  TScreenSound sound(screen);
  TRuleContext ctx{screen.Playfield, screen.Session, screen.Settings, screen.Random, sound};
  TPlayInput input = ReadPlayInput(screen);
  TScreenDraw draw(screen, serving);
  const auto result = update(ctx, input, screen.Scene.SceneTimer, &draw);
  WriteBack(screen, input);
  return result;
}

}  // namespace

namespace {

void OpenPause(TScreen& screen, TScene from) {
  screen.Input.BackRequest = false;
  screen.Scene.SceneTimer = 0;
  PlaySe(screen, SoundPausev, screen.Input.PointerX);
  PointerOnto(screen, PauseMenu(), "}Restart");
  EnterScene(screen, ScenePause);
  screen.Scene.ReturnScene = from;
  screen.Scene.EndGameQuestion = false;
}

void MainBallLost(TScreen& screen) {
  auto& scene = screen.Scene;
  scene.SceneTimer = 0;
  EnterScene(screen, SceneMiss);
  if (LoseMainBall(screen.Session)) {
    scene.ReturnScene = SceneStageStart;
    RaiseEvent(screen, EventMiss);
  } else {
    scene.ReturnScene = SceneRetry;
    RaiseEvent(screen, EventNotClear);
  }
}

void StageCleared(TScreen& screen) {
  screen.Scene.SceneTimer = 0;
  PlaySe(screen, SoundStclearv, 160);
  RaiseEvent(screen, EventClear);
  if (screen.Session.Mode == ModeNormalGame) {
    TScreenSound sound(screen);
    CollectTokensAtClear(screen.Playfield, screen.Session, screen.Settings, sound);
  } else {
    MarkStageRecords(screen.Session, screen.RecordBook);
  }
  EnterScene(screen, SceneResult);
}

}  // namespace

void SceneServeFrame(TScreen& screen) {
  const TServeResult r = RunRules(screen, true, SceneServeUpdate);
  if (r.Launched) EnterScene(screen, ScenePlay);
  if (r.PauseRequested) {
    if (!TestPlayComments(screen, screen.StageComments))
      screen.StageComments = LoadStageComments(CurrentThemeDir(screen), CurrentThemeFile(screen), screen.Session.Stage);
    // A ball launched in this frame is in play: resuming the serve would pin
    // it to the bar while it flies on.
    OpenPause(screen, r.Launched ? ScenePlay : SceneServe);
  }
}

// The end checks in their order; a later one overrides the scene an earlier
// one set.
void ScenePlayFrame(TScreen& screen) {
  const TPlayResult r = RunRules(screen, false, ScenePlayUpdate);
  screen.RoundLimitBalls += r.RoundLimitBalls;
  if (r.MainBallLost) MainBallLost(screen);
  if (r.StageCleared) StageCleared(screen);
  // A pause in the frame the ball is lost would resume into a ball that is
  // still lost and cost a second life: the miss goes first, and the Escape
  // is dropped when the miss ends.
  if (r.PauseRequested && !r.MainBallLost) OpenPause(screen, ScenePlay);
}

}  // namespace tabi
