// The screens' menu tables: every item on the picture, its label inside its
// hit box, and no two items of a screen on the same pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/menus.h"
#include "game/scene.h"

namespace tabi {
namespace {

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(MenuTables, ItemsStayOnThePictureApartWithTheirLabelsInside) {
  struct Case {
    const char* name;
    TMenu menu;
  };
  const Case cases[] = {{"title", TitleMenu()},
                        {"theme select", ThemeSelectMenu()},
                        {"stage select", StageSelectMenu()},
                        {"records", RecordsMenu()},
                        {"pause", PauseMenu()},
                        {"pause question", PauseQuestionMenu()},
                        {"retry", RetryMenu()},
                        {"name entry", NameEntryMenu()},
                        {"options", OptionsMenu()},
                        {"options page", OptionsPageMenu()}};
  for (const Case& c : cases) {
    ASSERT_FALSE(c.menu.empty()) << c.name;
    for (std::size_t i = 0; i < c.menu.size(); ++i) {
      const TMenuItem& item = c.menu[i];
      const TRect box = ItemBox(item);
      EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right <= 320 && box.Bottom <= 240) << c.name << " " << i;
      EXPECT_NE(item.Action, nullptr) << c.name << " " << i;
      if (item.Label != nullptr) {
        EXPECT_LE(static_cast<std::int32_t>(std::strlen(item.Label)), item.Width) << c.name << " " << item.Label;
      }
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(Overlap(box, ItemBox(c.menu[j]))) << c.name << ": items " << j << " and " << i;
      }
    }
  }
  // The options' two tables share one screen.
  for (const TMenuItem& a : OptionsMenu()) {
    for (const TMenuItem& b : OptionsPageMenu()) EXPECT_FALSE(Overlap(ItemBox(a), ItemBox(b))) << a.Label;
  }
}

TEST(MenuTables, EachMenuSceneHasItsTable) {
  for (std::int32_t scene : {SceneTitle, SceneThemeSelect, SceneStageSelect, SceneRecords, ScenePause, SceneRetry,
                             SceneNameEntry, SceneOptions})
    EXPECT_FALSE(MenuOf(scene).empty()) << scene;
  EXPECT_TRUE(MenuOf(ScenePlay).empty());
}

}  // namespace
}  // namespace tabi
