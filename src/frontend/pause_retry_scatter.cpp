// The pause menu, the retry question and the scatter: not built yet; they
// draw nothing over the background.
#include "frontend/screens.h"

namespace tabi {

void ScenePauseFrame(TScreen&) {}

void SceneRetryFrame(TScreen&) {}

void SceneScatterFrame(TScreen&) {}

}  // namespace tabi
