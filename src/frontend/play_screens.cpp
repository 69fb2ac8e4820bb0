// SceneServe and ScenePlay wired to the rules. Until the flow screens exist a
// miss serves again (a new screen once the balls are gone), a clear sets up the
// next stage, and a pause request ends the program.
#include "frontend/screens.h"

#include "game/items.h"
#include "game/play_frame.h"
#include "content/theme.h"
#include "game/setup.h"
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
    const TPlayRender r{screen_.Graphics, screen_.Settings, screen_.Playfield,
                        screen_.Session,  screen_.Cosmetic, View()};
    if (serving_) DrawServeScreen(r);
    else DrawPlayScreen(r);
  }

 private:
  TPlayView View() const {
    TPlayView v;
    v.SceneTimer = screen_.Scene.SceneTimer;
    if (const TThemeInfo* entry = CurrentThemeEntry(screen_)) v.LastStage = entry->LastStage;
    const auto& book = screen_.RecordBook;
    v.BestScore = book.NormalScore[0].Score;
    const std::int32_t stage = screen_.Session.Stage;
    if (stage >= 0 && stage < StageCount) {
      v.StageScore = book.StageScore[stage].Score;
      v.StageTime = book.StageTime[stage].Time;
    }
    return v;
  }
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

void SceneServeFrame(TScreen& screen) {
  const TServeResult r = RunRules(screen, true, SceneServeUpdate);
  if (r.Launched) screen.Scene.Scene = ScenePlay;
  if (r.PauseRequested) {
    screen.Scene.ReturnScene = SceneServe;
    screen.Platform.System().Terminate();
  }
}

void ScenePlayFrame(TScreen& screen) {
  const TPlayResult r = RunRules(screen, false, ScenePlayUpdate);
  screen.RoundLimitBalls += r.RoundLimitBalls;
  auto& scene = screen.Scene;
  if (r.MainBallLost) {
    PlaySe(screen, SoundMiss2v, 160);
    if (screen.Session.Rest > 0) {
      --screen.Session.Rest;
    } else {
      NewGame(screen.Playfield, screen.Session);
      SetUpStage(screen);
    }
    ResetMovingObjects(screen.Playfield);
    ResetSceneInput(scene, screen.Input);
    scene.Scene = SceneServe;
  }
  if (r.StageCleared) {
    PlaySe(screen, SoundStclearv, 160);
    if (screen.Session.Mode == ModeNormalGame) {
      TScreenSound sound(screen);
      CollectTokensAtClear(screen.Playfield, screen.Session, screen.Settings, sound);
    }
    screen.Session.Score += screen.Session.TimeBonus;
    // After the theme's last stage the warp starts over at its first.
    const TThemeInfo* entry = CurrentThemeEntry(screen);
    const std::int32_t last = entry ? entry->LastStage : StageCount - 1;
    screen.Session.Stage = screen.Session.Stage >= last ? 0 : screen.Session.Stage + 1;
    ResetMovingObjects(screen.Playfield);
    SetUpStage(screen);
    StartStagePicturesAndMusic(screen);
    ResetSceneInput(scene, screen.Input);
    scene.Scene = SceneServe;
  }
  if (r.PauseRequested) {
    scene.ReturnScene = ScenePlay;
    screen.Platform.System().Terminate();
  }
}

}  // namespace tabi
