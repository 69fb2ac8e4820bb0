// The switch on the scene value. Screens that are not built yet draw nothing.
#include "app/scenes.h"

namespace tabi {

namespace {

void Blank(TGame&) {}

}  // namespace

void RunScene(TGame& game) {
  using TFrameFunction = void (*)(TGame&);
  TFrameFunction frame = Blank;
  switch (game.SceneState.Scene) {
    case SceneStageClear:
    case SceneThemeSelect:
    case ScenePlay:
    case SceneTitle:
    case SceneStageStart:
    case SceneRetry:
    case SceneResult:
    case SceneStageSelect:
    case ScenePause:
    case SceneMiss:
    case SceneScatter:
    case SceneNameEntry:
    case SceneOptions:
    case SceneRecords:
    case SceneServe:
    default: frame = Blank; break;
  }
  frame(game);
}

}  // namespace tabi
