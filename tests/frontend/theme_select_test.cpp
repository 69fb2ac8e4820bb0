// The theme select: pages of ten, wrap-around, an empty catalogue, the line
// format, the reverse item, and what choosing a theme starts.
#include <fstream>

#include "frontend/fixture.h"
#include "frontend/theme_choice.h"

namespace tabi::test {
namespace {

// Each test fills or keeps the catalogue, opens the scene through Open, then clicks at pixel
// positions. Lines are 16 pixels high from y = 56, so 56 + 16 * n + 3 lands inside line n of the
// page shown.
struct ThemeSelect : TScreenFixture {
  // Replaces the fixture's catalogue with n made-up entries. Tests that need a theme loaded from
  // its archive keep the fixture's own entries instead.
  void Themes(std::int32_t n) {
    Game.ThemeCatalogue.Entries.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      Game.ThemeCatalogue.Entries.push_back(
          {"t" + std::to_string(i) + ".bt2", "Author", "Theme " + std::to_string(i), 15});
    }
  }
  // The mode has to be set along with the scene, since it decides where a chosen theme leads: the
  // records, the stage select or the start of a stage.
  void Open(std::uint8_t mode) {
    Game.Session.Mode = mode;
    Enter(SceneThemeSelect);
  }
};

TEST_F(ThemeSelect, TwentyFiveThemesInThreePagesThatWrap) {
  Themes(25);
  Open(ModeRecord);
  Frame();
  EXPECT_TRUE(ShowsText("1/3", 36, 1));
  ClickAt(90, 226);  // previous page from the first
  EXPECT_EQ(Game.SceneState.ThemePage, 2);
  Frame();
  EXPECT_TRUE(ShowsText("3/3", 36, 1));
  EXPECT_TRUE(ShowsText("Theme 24", 2, 15));
  // Page 2 holds themes 20 to 24, so its sixth line would be index 25, one past the end of the
  // catalogue.
  ClickAt(160, 56 + 16 * 5 + 3);  // no sixth line on the last page
  EXPECT_EQ(Scene(), SceneThemeSelect);
  ClickAt(140, 226);  // next page from the last
  EXPECT_EQ(Game.SceneState.ThemePage, 0);
  Game.SceneState.ThemePage = 2;
  ClickAt(160, 56 + 16 * 4 + 3);
  EXPECT_EQ(Scene(), SceneRecords);
  EXPECT_EQ(Game.Session.Theme, 24);
  EXPECT_EQ(Game.SceneState.RecordsPage, 1);
}

TEST_F(ThemeSelect, EmptyCatalogueShowsOnePageAndNothingToChoose) {
  Themes(0);
  Open(ModeNormalGame);
  Frame();
  EXPECT_TRUE(ShowsText("1/1", 36, 1));
  ClickAt(160, 60);
  EXPECT_EQ(Scene(), SceneThemeSelect);
  // With a single page, stepping back and stepping on both wrap to page 0.
  for (std::int32_t x : {90, 140}) {
    ClickAt(x, 226);
    EXPECT_EQ(Game.SceneState.ThemePage, 0);
  }
}

TEST_F(ThemeSelect, LinesCountBytes) {
  struct Case {
    std::string title, author;
    std::int32_t lastStage;
    std::string line;
  };
  // Titles are padded to 16 bytes but not cut, so the 17-byte one pushes the rest along. The
  // four-byte title gets 12 spaces. LastStage counts from 0, hence 15 shows as 16.
  const Case cases[] = {
      {"Short", "Me", 15, "Short           /16 Me              "},
      {"A title of 17 ch.", "Me", 0, "A title of 17 ch./ 1 Me              "},
      {"\x82\xa0\x82\xa2", "Me", 9, "\x82\xa0\x82\xa2            /10 Me              "},
  };
  for (const Case& c : cases) EXPECT_EQ(ThemeLine({"x.bt2", c.author, c.title, c.lastStage}), c.line);
}

TEST_F(ThemeSelect, ReverseItemOnlyAtCheck25) {
  Themes(3);
  for (std::int32_t check : {24, 25}) {
    Game.Settings.Check = check;
    Game.Session.Reverse = false;
    Open(ModeStageSelect);
    ClickAt(200, 226);
    EXPECT_EQ(Game.Session.Reverse, check == 25);
    PointAt(0, 0);
    Frame();
    EXPECT_EQ(ShowsText("|Reverse", 23, 28), check == 25);
  }
}

TEST_F(ThemeSelect, BackAndEscapeReturnToTheTitle) {
  Themes(3);
  Open(ModeNormalGame);
  ClickAt(30, 226);
  EXPECT_EQ(Scene(), SceneTitle);
  EXPECT_EQ(Game.Session.Mode, ModeTitle);
  Open(ModeNormalGame);
  Form.FormKeyDown(0x1B);
  Frame();
  EXPECT_EQ(Scene(), SceneTitle);
  // The request must be used up here: left set, it would reach the title, where Escape ends the
  // program.
  EXPECT_FALSE(Game.Input.BackRequest);
}

TEST_F(ThemeSelect, NormalGameStartsTheFirstStageOfTheChosenTheme) {
  TEventLog events;
  Game.EventSink = &events;
  ASSERT_GE(Game.ThemeCatalogue.Entries.size(), 2u);
  // Leftovers of an earlier game, which the start has to reset to 0.
  Game.Session.Stage = 5;
  Game.Session.Score = 999;
  Open(ModeNormalGame);
  ClickAt(160, 56 + 16 + 3);
  EXPECT_EQ(Scene(), SceneStageStart);
  EXPECT_EQ(Game.Session.Theme, 1);
  EXPECT_EQ(Game.Session.Stage, 0);
  EXPECT_EQ(Game.Session.Score, 0);
  EXPECT_EQ(FieldText(Game.Theme.Title), Game.ThemeCatalogue.Entries[1].Title);
  EXPECT_GT(Game.Playfield.BlocksLeft, 0);
  EXPECT_EQ(events.Events, std::vector<std::int32_t>{EventExplain});
  EXPECT_TRUE(fs::exists(Dir / "record"));
}

TEST_F(ThemeSelect, AnArchiveGoneOrDamagedSinceStartUpLeavesTheLoadedTheme) {
  Open(ModeNormalGame);
  // Loads the first theme, whose title must survive the failed loads below.
  ClickAt(160, 59);
  const std::string title = FieldText(Game.Theme.Title);
  std::ofstream(Dir / "stage" / "damaged.bt2", std::ios::binary) << "QDA0 but nothing after it";
  const auto first = static_cast<std::int32_t>(Game.ThemeCatalogue.Entries.size());
  Game.ThemeCatalogue.Entries.push_back({"gone.bt2", "A", "Gone", 15});
  Game.ThemeCatalogue.Entries.push_back({"damaged.bt2", "A", "Damaged", 15});
  // The two added entries follow the existing ones, and both must still fit on the first page for
  // the line number to equal the index.
  for (std::int32_t line : {first, first + 1}) {
    Open(ModeNormalGame);
    ClickAt(160, 56 + 16 * line + 3);
    EXPECT_EQ(Scene(), SceneStageStart);
    EXPECT_EQ(FieldText(Game.Theme.Title), title);
    Open(ModeStageSelect);
    ClickAt(160, 56 + 16 * line + 3);
    EXPECT_EQ(Scene(), SceneStageSelect);
    // Runs the stage select once more on the theme that stayed loaded.
    Frame();
  }
}

TEST_F(ThemeSelect, StageSelectOpensOnTheFirstStage) {
  Game.Session.Stage = 5;
  Open(ModeStageSelect);
  ClickAt(160, 59);
  EXPECT_EQ(Scene(), SceneStageSelect);
  EXPECT_EQ(Game.Session.Stage, 0);
  EXPECT_EQ(Game.Session.Theme, 0);
}

}  // namespace
}  // namespace tabi::test
