// SceneServe and ScenePlay wired to the rules. Until the flow screens exist a
// miss serves again (a new game once the balls are gone), a clear sets up the
// next stage, and a pause request ends the program.
#include "app/play_scenes.h"

#include "game/play_frame.h"
#include "game/setup.h"

namespace tabi {

namespace {

void WriteBack(TGame& game, const TPlayInput& input) {
  game.Input.LeftDown = input.LeftDown;
  game.Input.RightDown = input.RightDown;
}

class TNoDraw final : public TDrawStep {
 public:
  void Draw() override {}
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

void SceneServeFrame(TGame& game) {
  TGameSound sound(game);
  TRuleContext ctx{game.Playfield, game.Session, game.Settings, game.Random, sound};
  TPlayInput input = ReadPlayInput(game);
  TNoDraw draw;
  const TServeResult r = SceneServeUpdate(ctx, input, game.SceneState.SceneTimer, &draw);
  WriteBack(game, input);
  if (r.Launched) game.SceneState.Scene = ScenePlay;
  if (r.PauseRequested) {
    game.SceneState.ReturnScene = SceneServe;
    game.Platform.System().Terminate();
  }
}

void ScenePlayFrame(TGame& game) {
  TGameSound sound(game);
  TRuleContext ctx{game.Playfield, game.Session, game.Settings, game.Random, sound};
  TPlayInput input = ReadPlayInput(game);
  TNoDraw draw;
  const TPlayResult r = ScenePlayUpdate(ctx, input, game.SceneState.SceneTimer, &draw);
  WriteBack(game, input);
  auto& scene = game.SceneState;
  if (r.MainBallLost) {
    PlaySe(game, SoundMiss2v, 160);
    if (game.Session.Rest > 0) {
      --game.Session.Rest;
    } else {
      NewGame(game.Playfield, game.Session);
      StageSetup(game.Playfield, game.Session, game.StageGrid);
    }
    ResetMovingObjects(game.Playfield);
    ResetSceneInput(scene, game.Input);
    scene.Scene = SceneServe;
  }
  if (r.StageCleared) {
    PlaySe(game, SoundStclearv, 160);
    game.Session.Score += game.Session.TimeBonus;
    game.Session.Stage = (game.Session.Stage + 1) % StageCount;
    if (game.LoadStage) game.LoadStage(game);
    ResetMovingObjects(game.Playfield);
    StageSetup(game.Playfield, game.Session, game.StageGrid);
    ResetSceneInput(scene, game.Input);
    scene.Scene = SceneServe;
  }
  if (r.PauseRequested) {
    scene.ReturnScene = ScenePlay;
    game.Platform.System().Terminate();
  }
}

}  // namespace tabi
