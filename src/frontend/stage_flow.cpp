// The stage start, the miss, the result and the stage clear: not built yet;
// they draw nothing over the background.
#include "frontend/screens.h"

namespace tabi {

void SceneStageStartFrame(TScreen&) {}

void SceneMissFrame(TScreen&) {}

void SceneResultFrame(TScreen&) {}

void SceneStageClearFrame(TScreen&) {}

}  // namespace tabi
