// The title and the menu conventions every screen shares: item edges, the
// confirm's repeat across screens, the help chip, the reverse notice, quitting.
#include "frontend/fixture.h"
#include "frontend/menu.h"

namespace tabi::test {
namespace {

// Enter opens a scene afresh, ClickAt and PointAt take screen pixels, and ShowsText takes a column
// and row of 8-pixel text cells.
struct Title : TScreenFixture {};

// The item covers columns 112 to 215 and rows 112 to 119, so the far edges 216 and 120 already lie
// outside. Each case enters the title again because a hit leaves it.
TEST_F(Title, ItemRectangleEdges) {
  struct Case {
    std::int32_t x, y;
    bool opens;
  };
  const Case cases[] = {{112, 112, true},  {215, 119, true},  {216, 119, false},
                        {215, 120, false}, {111, 115, false}, {160, 111, false}};
  for (const Case& c : cases) {
    Enter(SceneTitle);
    ClickAt(c.x, c.y);
    EXPECT_EQ(Scene() == SceneThemeSelect, c.opens) << c.x << ", " << c.y;
  }
}

TEST_F(Title, ItemsSetTheModeForTheThemeSelect) {
  const std::pair<std::int32_t, std::uint8_t> items[] = {
      {116, ModeNormalGame}, {132, ModeStageSelect}, {148, ModeRecord}};
  for (const auto& [y, mode] : items) {
    Enter(SceneTitle);
    // Reset before each click, so that the mode checked below can only come from this item and not
    // from the previous pass.
    Game.Session.Mode = ModeTitle;
    ClickAt(150, y);
    EXPECT_EQ(Scene(), SceneThemeSelect);
    EXPECT_EQ(Game.Session.Mode, mode);
  }
  Enter(SceneTitle);
  // A stale page, so that the 0 below proves a reset. The loop also left ModeRecord behind, which
  // must be ModeTitle again by the last check.
  Game.SceneState.OptionsPage = 2;
  ClickAt(150, 164);
  EXPECT_EQ(Scene(), SceneOptions);
  EXPECT_EQ(Game.SceneState.OptionsPage, 0) << "the options open on their first page";
  EXPECT_EQ(Game.Session.Mode, ModeTitle);
}

TEST_F(Title, HeldButtonPressesOnceAndTheRepeatDoesNotCarryOver) {
  Enter(SceneTitle);
  PointAt(150, 132);  // "Stage Select"
  Press();
  Frame();
  ASSERT_EQ(Scene(), SceneThemeSelect);
  PointAt(150, 60);  // still held, now on the first theme
  // The held button must stay silent for 25 frames on the new screen and fire within the next 15,
  // so the delay has to start over with the scene.
  Frames(25);
  EXPECT_EQ(Scene(), SceneThemeSelect) << "pressed before the repeat delay";
  Frames(15);
  EXPECT_EQ(Scene(), SceneStageSelect) << "the repeat never came";
}

TEST_F(Title, HelpChipFollowsChipHelp) {
  for (bool chips : {true, false}) {
    Game.Settings.ChipHelp = chips;
    Enter(SceneTitle);
    PointAt(200, 115);
    Frame();
    // The chip's blue box above the item, the bar over it.
    EXPECT_EQ(At(114, 99) == Game.Graphics.BackSurface.ColorOf(0, 0, 127, 255), chips);
    Enter(SceneTitle);
    PointAt(0, 0);
    Frame();
    // The same pixel with the pointer off the items is the baseline. The bar must change it
    // whether or not the chips are on.
    const std::uint16_t plain = At(150, 113);
    PointAt(200, 115);
    Frame();
    EXPECT_NE(At(150, 113), plain) << "no highlight bar";
  }
}

// The chip speaks the chosen language: "Quit the game." is 14 bytes where the
// Japanese is 22, so its box ends 48 pixels sooner.
TEST_F(Title, HelpChipInTheChosenLanguage) {
  for (TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    Game.Startup.Language = language;
    Enter(SceneTitle);
    PointAt(150, 180);  // on }Quit Game
    Frame();
    const std::uint16_t chipBlue = Game.Graphics.BackSurface.ColorOf(0, 0, 127, 255);
    EXPECT_EQ(At(150, 165), chipBlue);
    EXPECT_EQ(At(220, 165) == chipBlue, language == TLanguage::Japanese);
  }
}

TEST_F(Title, ReverseNoticeOnlyAtCheck25) {
  // 24 and 26 show that the notice needs exactly 25, not a minimum.
  for (std::int32_t check : {0, 24, 25, 26}) {
    Game.Settings.Check = check;
    Enter(SceneTitle);
    PointAt(0, 239);
    Frame();
    EXPECT_EQ(ShowsText("You can play reverse stages!", 6, 11), check == 25) << check;
  }
}

TEST_F(Title, FixedTexts) {
  Enter(SceneTitle);
  Frame();
  // Cell (14, 14) is pixel (112, 112), the corner of the clickable rectangle. Quit Game in row 22
  // starts at pixel 176, which is why the quit test clicks at 180.
  EXPECT_TRUE(ShowsText("}Normal Game", 14, 14));
  EXPECT_TRUE(ShowsText("}Quit Game", 14, 22));
  EXPECT_TRUE(ShowsText("Ver. 1.55k", 29, 23));
  EXPECT_TRUE(ShowsText("[Zede]", 33, 24));
}

TEST_F(Title, QuitItemAndEscapeEndTheProgram) {
  Enter(SceneTitle);
  ClickAt(150, 180);
  EXPECT_TRUE(Platform.System().Terminated());

  // A second platform and game, since the first has already terminated and would hide a dead
  // Escape key.
  platform::TNullPlatform other;
  TGame game(other);
  TForm form(game);
  game.Startup.FirstActivation = false;
  form.FormKeyDown(0x1B);
  RunScene(game);
  EXPECT_TRUE(other.System().Terminated());
  EXPECT_FALSE(game.Input.BackRequest);
}

TEST(GameText, JapaneseLiteralsBecomeShiftJis) {
  EXPECT_EQ(GameText("終了"), "\x8f\x49\x97\xb9");
  // One ASCII byte and four characters of two bytes make 9, so the chip is 54 pixels wide. A UTF-8
  // count would give 13.
  EXPECT_EQ(GameText("1文字戻る").size(), 9u);  // a chip is 6 pixels a byte
  EXPECT_EQ(GameText("ABC"), "ABC");
}

}  // namespace
}  // namespace tabi::test
