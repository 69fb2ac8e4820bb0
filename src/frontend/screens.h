// The frame function of every screen. The scene table (app/scenes.cpp) picks
// one by the scene value; each updates its state and draws the whole picture.
#pragma once

#include "frontend/screen.h"

namespace tabi {

// Menus outside play.
void SceneTitleFrame(TScreen& screen);
void SceneThemeSelectFrame(TScreen& screen);
void SceneStageSelectFrame(TScreen& screen);
void SceneRecordsFrame(TScreen& screen);
void SceneNameEntryFrame(TScreen& screen);
void SceneOptionsFrame(TScreen& screen);
// The stage editor (frontend/editor.h).
void SceneEditorFrame(TScreen& screen);

// A game from the stage start to its end.
void SceneStageStartFrame(TScreen& screen);
void SceneServeFrame(TScreen& screen);
void ScenePlayFrame(TScreen& screen);
void SceneMissFrame(TScreen& screen);
void SceneResultFrame(TScreen& screen);
void SceneStageClearFrame(TScreen& screen);

// Pause, retry and scatter.
void ScenePauseFrame(TScreen& screen);
void SceneRetryFrame(TScreen& screen);
void SceneScatterFrame(TScreen& screen);

// The player's input of this frame as the play and serve rules read it.
TPlayInput ReadPlayInput(TScreen& screen);

}  // namespace tabi
