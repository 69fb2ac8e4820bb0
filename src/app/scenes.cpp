// The scene table: the frame function of every scene value. The switch has no
// default, so a scene without a screen does not compile.
#include "app/scenes.h"

#include "frontend/editor.h"
#include "render/play_render.h"
#include "render/primitives.h"

#include "frontend/screens.h"

namespace tabi {

namespace {

void Blank(TScreen&) {}

}  // namespace

TRect SceneCoverArea(const TGame& game) {
  switch (game.SceneState.Scene) {
    // The playfield's scenes draw the wall first (the rules of play and serve
    // draw once a frame: DrawPlayScreen, DrawServeScreen).
    case SceneStageStart:
    case SceneServe:
    case ScenePlay:
    case SceneMiss:
    case ScenePause:
    case SceneStageClear:
    case SceneResult:
    case SceneRetry:
    case SceneScatter: return game.Settings.BackWall != 0 ? WallArea : TRect{};
    // BeginMenuFrame comes first.
    case SceneTitle:
    case SceneThemeSelect:
    case SceneStageSelect:
    case SceneNameEntry:
    case SceneOptions:
    case SceneRecords: return MenuBackgroundCovers(game.Graphics) ? TRect{0, 0, 320, 240} : TRect{};
    default: return TRect{};
  }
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
    case SceneEditor: return SceneEditorFrame;
  }
  return Blank;  // any value outside the table behaves like 8
}

void RunScene(TGame& game) {
  TScreen screen = MakeScreen(game);
  WatchTestPlay(screen);
  FrameFunctionOf(game.SceneState.Scene)(screen);
}

}  // namespace tabi
