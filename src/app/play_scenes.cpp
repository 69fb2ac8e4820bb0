// SceneServe and ScenePlay wired to the rules. Until the flow screens exist a
// miss serves again (a new game once the balls are gone), a clear sets up the
// next stage, and a pause request ends the program.
#include "app/play_scenes.h"

#include "app/warp.h"

#include "game/items.h"
#include "game/play_frame.h"
#include "content/theme.h"
#include "game/setup.h"
#include "render/play_render.h"

namespace tabi {

namespace {

void WriteBack(TGame& game, const TPlayInput& input) {
  game.Input.LeftDown = input.LeftDown;
  game.Input.RightDown = input.RightDown;
}

// Draws the play or serve picture at the point of the frame the rules name.
class TScreenDraw final : public TDrawStep {
 public:
  TScreenDraw(TGame& game, bool serving) : game_(game), serving_(serving) {}
  void Draw() override {
    const TPlayRender r{game_.Graphics, game_.Settings, game_.Playfield, game_.Session, game_.Random, View()};
    if (serving_) DrawServeScreen(r);
    else DrawPlayScreen(r);
  }

 private:
  TPlayView View() const {
    TPlayView v;
    v.SceneTimer = game_.SceneState.SceneTimer;
    if (const TThemeInfo* entry = CurrentThemeEntry(game_)) v.LastStage = entry->LastStage;
    const auto& book = game_.RecordBook;
    v.BestScore = book.NormalScore[0].Score;
    const std::int32_t stage = game_.Session.Stage;
    if (stage >= 0 && stage < StageCount) {
      v.StageScore = book.StageScore[stage].Score;
      v.StageTime = book.StageTime[stage].Time;
    }
    return v;
  }
  TGame& game_;
  bool serving_;
};

}  // namespace

TPlayInput ReadPlayInput(TGame& game) {
  TPlayInput in;
  in.AxisX = game.Device().ReadAxes().Axes[0];
  const auto d = game.Device().ReadDirections();
  in.DirectionX = d.Axes[0];
  in.DirectionZ = d.Axes[2];
  in.LeftDown = game.Input.LeftDown;
  in.RightDown = game.Input.RightDown;
  in.BackRequest = game.Input.BackRequest;
  return in;
}

namespace {

// One frame of the rules with the player's input, drawn where the rules say;
// the flags the rules cleared go back to the input state.
template <typename TUpdate>
auto RunRules(TGame& game, bool serving, TUpdate update) {
  TGameSound sound(game);
  TRuleContext ctx{game.Playfield, game.Session, game.Settings, game.Random, sound};
  TPlayInput input = ReadPlayInput(game);
  TScreenDraw draw(game, serving);
  const auto result = update(ctx, input, game.SceneState.SceneTimer, &draw);
  WriteBack(game, input);
  return result;
}

}  // namespace

void SceneServeFrame(TGame& game) {
  const TServeResult r = RunRules(game, true, SceneServeUpdate);
  if (r.Launched) game.SceneState.Scene = ScenePlay;
  if (r.PauseRequested) {
    game.SceneState.ReturnScene = SceneServe;
    game.Platform.System().Terminate();
  }
}

void ScenePlayFrame(TGame& game) {
  const TPlayResult r = RunRules(game, false, ScenePlayUpdate);
  game.RoundLimitBalls += r.RoundLimitBalls;
  auto& scene = game.SceneState;
  if (r.MainBallLost) {
    PlaySe(game, SoundMiss2v, 160);
    if (game.Session.Rest > 0) {
      --game.Session.Rest;
    } else {
      NewGame(game.Playfield, game.Session);
      SetUpStage(game);
    }
    ResetMovingObjects(game.Playfield);
    ResetSceneInput(scene, game.Input);
    scene.Scene = SceneServe;
  }
  if (r.StageCleared) {
    PlaySe(game, SoundStclearv, 160);
    if (game.Session.Mode == ModeNormalGame) {
      TGameSound sound(game);
      CollectTokensAtClear(game.Playfield, game.Session, game.Settings, sound);
    }
    game.Session.Score += game.Session.TimeBonus;
    // After the theme's last stage the warp starts over at its first.
    const TThemeInfo* entry = CurrentThemeEntry(game);
    const std::int32_t last = entry ? entry->LastStage : StageCount - 1;
    game.Session.Stage = game.Session.Stage >= last ? 0 : game.Session.Stage + 1;
    ResetMovingObjects(game.Playfield);
    SetUpStage(game);
    StartStagePicturesAndMusic(game);
    ResetSceneInput(scene, game.Input);
    scene.Scene = SceneServe;
  }
  if (r.PauseRequested) {
    scene.ReturnScene = ScenePlay;
    game.Platform.System().Terminate();
  }
}

}  // namespace tabi
