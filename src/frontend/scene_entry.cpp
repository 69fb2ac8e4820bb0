// EnterScene: the scene value and its entry function. The switch has no
// default, so a new scene is decided on here as in the scene table.
#include "frontend/screens.h"

namespace tabi {

void EnterScene(TScreen& screen, TScene scene) {
  screen.Scene.Scene = scene;
  switch (scene) {
    case SceneTitle: SceneTitleEnter(screen); break;
    case SceneRecords: SceneRecordsEnter(screen); break;
    case SceneRetry: SceneRetryEnter(screen); break;
    case SceneStageClear:
    case SceneThemeSelect:
    case ScenePlay:
    case SceneStageStart:
    case SceneResult:
    case SceneStageSelect:
    case SceneUnused:
    case ScenePause:
    case SceneMiss:
    case SceneScatter:
    case SceneNameEntry:
    case SceneOptions:
    case SceneServe:
    case SceneEditor: break;  // OpenEditor enters it
  }
}

}  // namespace tabi
