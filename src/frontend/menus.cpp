// Which table belongs to which scene.
#include "frontend/menus.h"

#include "game/scene.h"

namespace tabi {

TMenu MenuOf(std::int32_t scene) {
  switch (scene) {
    case SceneTitle: return TitleMenu();
    case SceneThemeSelect: return ThemeSelectMenu();
    case SceneStageSelect: return StageSelectMenu();
    case SceneRecords: return RecordsMenu();
    case ScenePause: return PauseMenu();
    case SceneRetry: return RetryMenu();
    case SceneNameEntry: return NameEntryMenu();
    case SceneOptions: return OptionsMenu();
    default: return {};
  }
}

}  // namespace tabi
