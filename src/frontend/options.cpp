// SceneOptions: not built yet; it draws nothing over the background.
#include "frontend/screens.h"

namespace tabi {

void SceneOptionsFrame(TScreen&) {}

}  // namespace tabi
