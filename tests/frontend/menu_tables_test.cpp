// The screens' menu tables: every item on the picture, its label inside its
// hit box, and no two items of a screen on the same pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frontend/menus.h"
#include "frontend/options_pages.h"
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

// Every chip has its English, in plain ASCII (the chip font's half-width
// cells), and no longer in Shift_JIS bytes than the Japanese: the chip's width
// is 6 pixels a byte, so the English fits wherever the Japanese one does.
TEST(MenuTables, EveryChipHasEnglishThatFitsWhereTheJapaneseDoes) {
  std::vector<std::pair<std::string, TMenuHelp>> chips;
  for (TMenu menu : {TitleMenu(), ThemeSelectMenu(), StageSelectMenu(), RecordsMenu(), PauseMenu(), PauseQuestionMenu(),
                     RetryMenu(), NameEntryMenu(), OptionsMenu(), OptionsPageMenu(), EditorMenu()})
    for (const TMenuItem& item : menu) chips.emplace_back(item.Label ? item.Label : "(drawn)", item.Help);
  for (std::int32_t page : {PageControl, PageGraphic, PageSound, PageOther})
    for (const TOptionRow& row : OptionRowsOf(page)) chips.emplace_back(row.Label, row.Help);
  for (const auto& [label, help] : chips) {
    const std::string japanese = HelpText(help, TLanguage::Japanese), english = HelpText(help, TLanguage::English);
    EXPECT_EQ(japanese.empty(), english.empty()) << label;
    EXPECT_LE(english.size(), japanese.size()) << label << ": " << help.English;
    EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return c >= 32 && c < 127; }))
        << label << ": " << help.English;
  }
}

}  // namespace
}  // namespace tabi
