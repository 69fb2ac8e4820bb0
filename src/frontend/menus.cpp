// Which table belongs to which scene.
#include "frontend/menus.h"

#include "game/scene.h"

namespace tabi {

TMenu MenuOf(std::int32_t scene) {
  switch (scene) {
    case SceneTitle: return TitleMenu();
    default: return {};
  }
}

}  // namespace tabi
