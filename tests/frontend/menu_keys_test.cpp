// Tab, Shift+Tab and the gamepad's pad jump the pointer through a menu's items
// in keyboard mode; the arrows still steer it two pixels a frame.
#include <string>

#include "frontend/fixture.h"
#include "frontend/menus.h"
#include "platform/keys.h"

namespace tabi::test {
namespace {

// Puts the game in keyboard mode and sends keys through the form, as the window would. A key press
// only asks for a jump; the pointer moves in the next frame, so tests call Frame() before they
// look at it.
struct MenuKeys : TScreenFixture {
  void SetUp() override {
    TScreenFixture::SetUp();
    Game.Settings.Keyboard = true;
  }
  void Key(std::int32_t key) {
    Form.FormKeyDown(key);
    Form.FormKeyUp(key);
  }
  // Shift stays down around the whole Tab press, since the direction is taken from it.
  void ShiftTab() {
    Form.FormKeyDown(vk::Shift);
    Key(vk::Tab);
    Form.FormKeyUp(vk::Shift);
  }
  void PointAtItem(TMenu menu, const char* label) {
    const TMenuItem* item = FindItem(menu, label);
    ASSERT_NE(item, nullptr) << label;
    PointAt(ItemMiddleX(*item), ItemMiddleY(*item));
  }
  // The label of the item under the pointer ("" between items).
  std::string Under(TMenu menu) const {
    // An item without a label also gives "", so a test cannot tell it from a gap.
    const TMenuItem* item = ItemAt(menu, Game.Input.PointerX, Game.Input.PointerY);
    return item == nullptr || item->Label == nullptr ? "" : item->Label;
  }
};

TEST_F(MenuKeys, TabAndThePadStepThroughTheTitleRoundTheEndsAndSpacePresses) {
  Enter(SceneTitle);
  PointAtItem(TitleMenu(), "}Normal Game");
  // Five steps from Normal Game end on Normal Game, so the last one covers the wrap from the
  // bottom item to the top.
  const char* order[] = {"}Stage Select", "}Record", "}Option", "}Quit Game", "}Normal Game"};
  for (const char* want : order) {
    Key(vk::Tab);
    Frame();
    EXPECT_EQ(Under(TitleMenu()), want);
  }
  ShiftTab();
  Frame();
  EXPECT_EQ(Under(TitleMenu()), "}Quit Game") << "Shift+Tab goes back round the top";
  // Up and Left step back, Down and Right step on: from Quit Game to Option, Record, Option and
  // Quit Game again.
  const std::pair<std::int32_t, const char*> pad[] = {
      {vk::PadUp, "}Option"}, {vk::PadLeft, "}Record"}, {vk::PadDown, "}Option"}, {vk::PadRight, "}Quit Game"}};
  for (const auto& [key, want] : pad) {
    Key(key);
    Frame();
    EXPECT_EQ(Under(TitleMenu()), want) << key;
  }
  // From between two items Tab goes on in reading order.
  PointAt(300, 150);
  Key(vk::Tab);
  Frame();
  EXPECT_EQ(Under(TitleMenu()), "}Option");
  // Only the press is sent: the scene changes without waiting for the release.
  Form.FormKeyDown(vk::Space);
  Frame();
  EXPECT_EQ(Scene(), SceneOptions);
}

TEST_F(MenuKeys, TabLeavesThePointerAloneInMouseModeAndOutsideMenus) {
  // Each pair breaks one of the two conditions for a jump: a menu in mouse mode, then keyboard
  // mode in a scene that has no menu.
  for (const auto& [keyboard, scene] : {std::pair{false, SceneTitle}, std::pair{true, ScenePlay}}) {
    Game.Settings.Keyboard = keyboard;
    Enter(scene);
    PointAt(150, 100);
    Key(vk::Tab);
    // Read before any frame runs, so a step asked for by mistake would still be pending here.
    EXPECT_EQ(Game.Input.ItemStep, 0) << keyboard;
  }
  // The pointer still stands at 150, 100 from the loop, and a frame of the title in mouse mode
  // must not move it.
  Game.Settings.Keyboard = false;
  Enter(SceneTitle);
  Frame();
  EXPECT_EQ(Game.Input.PointerX, 150);
  EXPECT_EQ(Game.Input.PointerY, 100);
}

TEST_F(MenuKeys, AnArrowHeldThroughAJumpLeavesThePointerOnTheItemTillLetGo) {
  Enter(SceneTitle);
  PointAtItem(TitleMenu(), "}Normal Game");
  Platform.NullInput().SetKeyboard(1, 0);  // as the pad is held down while it jumps
  Key(vk::Tab);
  Frames(5);
  const std::int32_t x = Game.Input.PointerX;
  // Steering at two pixels a frame for five frames could have added up to 10 pixels to x.
  EXPECT_EQ(x, 8 * FindItem(TitleMenu(), "}Stage Select")->Column + 4) << "four pixels into the item, unmoved";
  // A frame with the arrow up has to pass, or the next press would count as the same hold.
  Platform.NullInput().SetKeyboard(0, 0);
  Frame();
  Platform.NullInput().SetKeyboard(1, 0);
  Frames(3);
  EXPECT_EQ(Game.Input.PointerX, x + 6) << "the arrows steer again, two pixels a frame";
}

TEST_F(MenuKeys, TheOptionsStopAtTheirShownRowsAndThePauseQuestionAtItsAnswers) {
  Enter(SceneOptions);
  Game.SceneState.OptionsPage = 1;  // Graphic
  // Quality 3 shows the custom rows, so Tab from row 13 finds row 15; with 0 they are hidden and
  // the next item is on row 24.
  for (const auto& [quality, below] : {std::pair{0, 24}, std::pair{3, 15}}) {
    Game.Settings.Quality = quality;
    PointAt(20, 8 * 13 + 4);  // the Stretch row
    Key(vk::Tab);
    Frame();
    EXPECT_EQ(Game.Input.PointerY / 8, below) << "Quality " << quality;
  }
  // The two tables of the options act as one order: going back from the page's first item leads
  // into the other table.
  PointAtItem(OptionsPageMenu(), "}Restore Defaults");
  ShiftTab();
  Frame();
  EXPECT_EQ(Under(OptionsMenu()), "}Other") << "the tabs above come before it";

  Enter(ScenePause);
  // While the question is up, its two answers are the only stops, so Tab from No goes to Yes and
  // round again.
  Game.SceneState.EndGameQuestion = true;
  PointAtItem(PauseQuestionMenu(), "}No");
  for (const char* want : {"}Yes", "}No"}) {
    Key(vk::Tab);
    Frame();
    EXPECT_EQ(Under(PauseQuestionMenu()), want);
  }
}

TEST_F(MenuKeys, TheControlPageSwitchesKeyboardModeBothWays) {
  Game.Settings.Keyboard = false;
  Enter(SceneOptions);
  Game.SceneState.OptionsPage = 0;  // Control
  ClickAt(100, 8 * 15 + 4);         // "Keyboard Mode"
  EXPECT_TRUE(Game.Settings.Keyboard);
  Frames(2);
  // The click left the pointer on the same row, so Space presses "Keyboard Mode" again and turns
  // it off.
  Form.FormKeyDown(vk::Space);  // now the keyboard's own button
  Frame();
  Form.FormKeyUp(vk::Space);
  EXPECT_FALSE(Game.Settings.Keyboard);
}

}  // namespace
}  // namespace tabi::test
