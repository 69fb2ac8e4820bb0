// tabiwaru-tool menus: every screen's menu items where the game draws and
// tests them, for scripts that steer the pointer (make screens).
#include <cstdio>
#include <string>

#include "app/scene_trace.h"
#include "frontend/menus.h"
#include "game/scene.h"
#include "tool.h"

namespace tabi::tool {
namespace {

// "SceneTitle 112 112 104 8 }Normal Game": the scene, the hit box's left,
// top, width and height in the picture's pixels, the label.
void ListMenu(const std::string& scene, TMenu menu) {
  for (const TMenuItem& item : menu) {
    const TRect box = ItemBox(item);
    // An item without a label is a line of what the screen shows (a theme, a record's row).
    std::string label = item.Label != nullptr ? item.Label : "(line " + std::to_string(item.Value + 1) + ")";
    // The name entry's last character is no printable byte.
    if (label.size() == 1 && (label[0] < '!' || label[0] > '~'))
      label = "(code " + std::to_string(label[0] & 0xff) + ")";
    std::printf("%s %d %d %d %d %s\n", scene.c_str(), box.Left, box.Top, box.Width(), box.Height(), label.c_str());
  }
}

}  // namespace

int MenusCommand(const TArgs& args) {
  if (!args.empty()) throw TUsageError{"menus takes no arguments"};
  for (std::int32_t scene = 0; scene <= SceneServe; ++scene) {
    const TMenu menu = MenuOf(scene);
    if (menu.empty()) continue;
    const std::string name = SceneName(static_cast<std::uint8_t>(scene));
    ListMenu(name, menu);
    if (scene == SceneOptions) ListMenu(name, OptionsPageMenu());
    if (scene == ScenePause) ListMenu(name, PauseQuestionMenu());
  }
  return 0;
}

}  // namespace tabi::tool
