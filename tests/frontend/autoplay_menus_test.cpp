// The menus' autoplay: where its presses land, with the mouse and the keys.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/autoplay_menus.h"
#include "frontend/menus.h"
#include "game/playfield.h"

namespace tabi {
namespace {

// Runs the autoplay on one menu until it presses; the pointer where it pressed.
struct TPress {
  // Stays at -1, -1 when FirstPress runs out of frames without a press.
  std::int32_t X = -1, Y = -1;
};
// The label of the item of the table where the press landed ("" between items).
std::string LabelAt(TMenu menu, const TPress& p) {
  const TMenuItem* item = ItemAt(menu, p.X, p.Y);
  // Keeps two cases apart: no item at the spot gives an empty string, an item without a label
  // "(line)".
  return item == nullptr ? "" : item->Label == nullptr ? "(line)" : item->Label;
}

// The state and the random source belong to the caller, while settings and input start afresh on
// each call. The pointer is moved before the press is tested, so the movement of the pressing
// frame counts.
TPress FirstPress(const TMenuAutoplayView& view, bool keyboard, TMenuAutoplayState& state, TRandom& random) {
  TSettings settings;
  settings.Keyboard = keyboard;
  TInputFlags input;
  for (int frame = 0; frame < 2000; ++frame) {
    const TAutoplayPointer in = AutoplayMenuInput(view, settings, input, state, random);
    if (keyboard) {
      // The comparisons give 0 or 1, so the pointer goes 2 a frame in the axis's direction,
      // however large the value.
      input.PointerX += 2 * (in.AxisX > 0) - 2 * (in.AxisX < 0);
      input.PointerY += 2 * (in.AxisY > 0) - 2 * (in.AxisY < 0);
      // The keys know no half deflection: an axis is either 0 or at its full value.
      EXPECT_TRUE(in.AxisX == 0 || in.AxisX == 32767 || in.AxisX == -32767);
    } else {
      input.PointerX += in.AxisX;
      input.PointerY += in.AxisY;
    }
    if (in.LeftDown) return {input.PointerX, input.PointerY};
  }
  return {};
}

TEST(MenuAutoplay, TitlePressesAGameOrTheRecordsNeverOptionOrQuit) {
  std::map<std::string, int> seen;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    TRandom random;
    random.Seed(seed);
    TMenuAutoplayState state;
    // Even seeds use the keyboard and odd ones the mouse, 30 runs each.
    const TPress p = FirstPress({SceneTitle, ModeTitle, 2, 0}, seed % 2 == 0, state, random);
    ++seen[LabelAt(TitleMenu(), p)];
  }
  // The size has to be checked before the labels are looked up, because operator[] on the map adds
  // an entry for a label that is missing.
  EXPECT_EQ(seen.size(), 3u) << "only the three items, each of them, never between two";
  for (const char* label : {"}Normal Game", "}Stage Select", "}Record"}) EXPECT_GT(seen[label], 0) << label;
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
    state.RecordsSeen = c.recordsSeen;
    state.Scene = SceneRecords;  // coming from another screen
    const TPress p = FirstPress({SceneThemeSelect, c.mode, c.themes, c.page}, false, state, random);
    if (c.back) {
      EXPECT_EQ(LabelAt(ThemeSelectMenu(), p), "}Back") << p.X << "," << p.Y;
    } else {
      const TMenuItem* line = ItemAt(ThemeSelectMenu(), p.X, p.Y);
      ASSERT_NE(line, nullptr) << p.X << "," << p.Y;
      // The last page may be partly filled: of 25 themes, page 2 shows only what two full pages
      // leave over.
      const std::int32_t onPage = std::min(ThemesPerPage, c.themes - ThemesPerPage * c.page);
      EXPECT_EQ(line->Label, nullptr) << "a theme's line";
      // The theme lines come first in the menu table, so an index below onPage is a line that
      // holds a theme.
      EXPECT_LT(line - ThemeSelectMenu().data(), onPage) << "a line of the page";
    }
  }
}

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
    // Overwritten by each press, so after the loop it holds the last one. The loop ends early once
    // Next has reached Count, when the plan is used up.
    last = {input.PointerX, input.PointerY};
    if (state.Next == state.Count) break;  // the plan's last press
  }
  EXPECT_EQ(LabelAt(StageSelectMenu(), last), "}Start") << last.X << "," << last.Y;
}

}  // namespace
}  // namespace tabi
