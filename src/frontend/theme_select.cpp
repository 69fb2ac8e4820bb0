// SceneThemeSelect: not built yet; it draws nothing over the background.
#include "frontend/screens.h"

namespace tabi {

void SceneThemeSelectFrame(TScreen&) {}

}  // namespace tabi
