// The scene table: the frame function of every scene value. The switch has no
// default, so a scene without a screen does not compile.
#include "app/scenes.h"

#include "frontend/screens.h"

namespace tabi {

namespace {

void Blank(TScreen&) {}

}  // namespace

bool SceneDrawsWallFirst(const TGame& game) {
  // Their rules draw the picture once a frame, the wall first (DrawPlayScreen, DrawServeScreen).
  const TScene scene = game.SceneState.Scene;
  return (scene == ScenePlay || scene == SceneServe) && game.Settings.BackWall != 0;
}

TFrameFunction FrameFunctionOf(TScene scene) {
  switch (scene) {
    case SceneStageClear: return SceneStageClearFrame;
    case SceneThemeSelect: return SceneThemeSelectFrame;
    case ScenePlay: return ScenePlayFrame;
    case SceneTitle: return SceneTitleFrame;
    case SceneStageStart: return SceneStageStartFrame;
    case SceneRetry: return SceneRetryFrame;
    case SceneResult: return SceneResultFrame;
    case SceneStageSelect: return SceneStageSelectFrame;
    case SceneUnused: return Blank;
    case ScenePause: return ScenePauseFrame;
    case SceneMiss: return SceneMissFrame;
    case SceneScatter: return SceneScatterFrame;
    case SceneNameEntry: return SceneNameEntryFrame;
    case SceneOptions: return SceneOptionsFrame;
    case SceneRecords: return SceneRecordsFrame;
    case SceneServe: return SceneServeFrame;
  }
  return Blank;  // any value outside the table behaves like 8
}

void RunScene(TGame& game) {
  TScreen screen = MakeScreen(game);
  FrameFunctionOf(game.SceneState.Scene)(screen);
}

}  // namespace tabi
