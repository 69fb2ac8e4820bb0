// The menus' autoplay: where its presses land, with the mouse and the keys.
#include <gtest/gtest.h>

#include "game/autoplay_menus.h"
#include "game/playfield.h"

namespace tabi {
namespace {

// Runs the autoplay on one menu until it presses; the pointer where it pressed.
struct TPress {
  // The defaults mean that no press came; -1 lies outside every item, so the callers' range checks
  // fail on it.
  std::int32_t X = -1, Y = -1;
};
// Plays the part of the pointer update: the keys move it 2 pixels a frame by the sign of the axis,
// the mouse by the axis value itself. The move of the pressing frame is applied before the
// position is returned.
TPress FirstPress(const TMenuAutoplayView& view, bool keyboard, TMenuAutoplayState& state, TRandom& random) {
  TSettings settings;
  settings.Keyboard = keyboard;
  TInputFlags input;
  for (int frame = 0; frame < 2000; ++frame) {
    const TAutoplayPointer in = AutoplayMenuInput(view, settings, input, state, random);
    if (keyboard) {
      input.PointerX += 2 * (in.AxisX > 0) - 2 * (in.AxisX < 0);
      input.PointerY += 2 * (in.AxisY > 0) - 2 * (in.AxisY < 0);
      // The keys know only full deflection or none, so any value between would be a mouse movement
      // leaking into keyboard mode.
      EXPECT_TRUE(in.AxisX == 0 || in.AxisX == 32767 || in.AxisX == -32767);
    } else {
      input.PointerX += in.AxisX;
      input.PointerY += in.AxisY;
    }
    if (in.LeftDown) return {input.PointerX, input.PointerY};
  }
  return {};
}

// Even seeds use the keys and odd ones the mouse. The four ASSERTs on the position also keep the
// index into seen between 0 and 2.
TEST(MenuAutoplay, TitlePressesAGameOrTheRecordsNeverOptionOrQuit) {
  int seen[3] = {};
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    TRandom random;
    random.Seed(seed);
    TMenuAutoplayState state;
    const TPress p = FirstPress({SceneTitle, ModeTitle, 2, 0}, seed % 2 == 0, state, random);
    ASSERT_GE(p.X, 112);
    ASSERT_LT(p.X, 216);
    ASSERT_GE(p.Y, 112) << seed;
    ASSERT_LT(p.Y, 152) << seed << ": below Record are Option and Quit Game";
    // Items are 16 rows apart and 8 high: row 133 gives item 1 with a remainder of 5, a hit, while
    // row 125 gives item 0 with 13, the gap below it.
    const int item = (p.Y - 112) / 16;
    ASSERT_LT(p.Y - 112 - 16 * item, 8) << "between two items";
    ++seen[item];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST(MenuAutoplay, ThemeSelectChoosesALineOfThePageOrGoesBack) {
  struct Case {
    std::uint8_t mode;
    std::int32_t themes, page;
    bool recordsSeen, back;
  };
  const Case cases[] = {
      {ModeNormalGame, 2, 0, false, false},
      {ModeNormalGame, 0, 0, false, true},  // nothing to choose
      {ModeRecord, 25, 2, false, false},
      {ModeRecord, 25, 2, true, true},  // the records were shown: back to the title
  };
  for (const Case& c : cases) {
    TRandom random;
    random.Seed(3);
    TMenuAutoplayState state;
    // This has to survive the change of scene set up on the next line, or the last case would
    // choose a theme again instead of going back.
    state.RecordsSeen = c.recordsSeen;
    state.Scene = SceneRecords;  // coming from another screen
    const TPress p = FirstPress({SceneThemeSelect, c.mode, c.themes, c.page}, false, state, random);
    if (c.back) {
      EXPECT_TRUE(p.X >= 16 && p.X < 56 && p.Y >= 224 && p.Y < 232) << p.X << "," << p.Y;
    } else {
      // A page holds ten lines. Page 2 of 25 themes has 25 - 20 = 5, so a press must land above
      // row 136.
      const std::int32_t onPage = std::min(10, c.themes - 10 * c.page);
      EXPECT_GE(p.Y, 56);
      EXPECT_LT(p.Y, 56 + 16 * onPage);
      EXPECT_LT((p.Y - 56) % 16, 8);
    }
  }
}

// This menu takes several presses, so FirstPress is not enough. The loop moves the pointer as
// FirstPress does for the mouse and keeps the latest press, and the one that uses up the plan must
// be on the start item.
TEST(MenuAutoplay, StageSelectEndsOnStart) {
  TRandom random;
  random.Seed(9);
  TMenuAutoplayState state;
  TSettings settings;
  TInputFlags input;
  TPress last;
  for (int frame = 0; frame < 3000; ++frame) {
    const TAutoplayPointer in =
        AutoplayMenuInput({SceneStageSelect, ModeStageSelect, 2, 0}, settings, input, state, random);
    input.PointerX += in.AxisX;
    input.PointerY += in.AxisY;
    if (!in.LeftDown) continue;
    last = {input.PointerX, input.PointerY};
    if (state.Next == state.Count) break;  // the plan's last press
  }
  EXPECT_TRUE(last.X >= 144 && last.X < 192 && last.Y >= 192 && last.Y < 200) << last.X << "," << last.Y;
}

}  // namespace
}  // namespace tabi
