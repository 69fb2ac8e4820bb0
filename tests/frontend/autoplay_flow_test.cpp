// The autoplay on the screens around play: it reaches the items it aims at
// by the pointer alone and answers the retry question both ways.
#include "frontend/autoplay_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/menus.h"

namespace tabi::test {
namespace {

// Moves the pointer as the menu pointer update would, pressing nowhere.
void Follow(const TSettings& settings, TInputFlags& in, const TAutoplayPointer& p) {
  // With the keyboard only the sign of an axis counts and the pointer goes 2 a frame; with the
  // mouse the axis value is itself the distance.
  const std::int32_t step = settings.Keyboard ? 2 : 1;
  const auto sign = [](std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  in.PointerX += settings.Keyboard ? step * sign(p.AxisX) : p.AxisX;
  in.PointerY += settings.Keyboard ? step * sign(p.AxisY) : p.AxisY;
}

std::string LabelAt(TMenu menu, const TInputFlags& in) {
  const TMenuItem* item = ItemAt(menu, in.PointerX, in.PointerY);
  // A spot between items and an item without a label both give an empty string.
  return item == nullptr || item->Label == nullptr ? "" : item->Label;
}

TEST(AutoplayFlow, AnswersTheRetryQuestionBothWaysOnItsItems) {
  for (const bool keyboard : {false, true}) {
    TSettings settings;
    settings.Keyboard = keyboard;
    bool yes = false, no = false;
    // Each seed is a fresh run with one answer. 39 fixed seeds per device give both answers a
    // chance to appear and make a failure repeatable.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      TRandom random;
      random.Seed(seed);
      TAutoplayFlowState state;
      TInputFlags in;
      in.PointerX = 76, in.PointerY = 100;  // where the question puts it
      std::int32_t frames = 0;
      TAutoplayPointer p;
      do {
        p = AutoplayFlowInput(SceneRetry, settings, in, state, random);
        // The pointer is not moved on the frame of the press, so it still holds the spot where the
        // press landed.
        if (!p.LeftDown) Follow(settings, in, p);
      } while (!p.LeftDown && ++frames < 1000);
      // Also fails when the 1000 frames ran out without a press, which keeps a stuck pointer from
      // looping for good.
      ASSERT_TRUE(p.LeftDown) << seed;
      const std::string label = LabelAt(RetryMenu(), in);
      const bool onYes = label == "}Yes", onNo = label == "}No";
      ASSERT_TRUE(onYes || onNo) << in.PointerX << "," << in.PointerY;
      yes = yes || onYes;
      no = no || onNo;
    }
    EXPECT_TRUE(yes && no) << keyboard;
  }
}

TEST(AutoplayFlow, SpellsANameOnTheGridAndEndsOnTheEndItem) {
  TSettings settings;
  TRandom random;
  random.Seed(3);
  TAutoplayFlowState state;
  TInputFlags in;
  in.PointerX = 260, in.PointerY = 188;
  std::int32_t letters = 0;
  // State and random source carry over from letter to letter; the test ends by returning at the
  // end item, and running out of frames is the failure.
  for (std::int32_t f = 0; f < 5000; ++f) {
    const TAutoplayPointer p = AutoplayFlowInput(SceneNameEntry, settings, in, state, random);
    if (!p.LeftDown) {
      Follow(settings, in, p);
      continue;
    }
    const TMenuItem* item = ItemAt(NameEntryMenu(), in.PointerX, in.PointerY);
    ASSERT_NE(item, nullptr) << "between items at " << in.PointerX << "," << in.PointerY;
    if (std::string(item->Label) == "}OK") {
      // A name may have 1 to 8 letters, so pressing the end item at once is an error too.
      EXPECT_GE(letters, 1);
      EXPECT_LE(letters, 8);
      return;
    }
    // The grid's characters are the first entries of the menu table, so the item's index tells
    // them from the other items. The end item has already returned above.
    ASSERT_LT(item - NameEntryMenu().data(), NameGridColumns * NameGridRows) << "a character of the grid";
    ++letters;
  }
  FAIL() << "the end item was never pressed";
}

TEST(AutoplayFlow, ConfirmsTheResultOnceAfterAWait) {
  TSettings settings;
  TRandom random;
  random.Seed(8);
  TAutoplayFlowState state;
  TInputFlags in;
  std::int32_t presses = 0, first = -1;
  // The loop runs on after the first press with the same state, so a second confirmation within
  // the 200 frames would be counted.
  for (std::int32_t f = 0; f < 200; ++f)
    if (AutoplayFlowInput(SceneResult, settings, in, state, random).LeftDown) {
      ++presses;
      if (first < 0) first = f;
    }
  EXPECT_EQ(presses, 1);
  // Frames count from 0, so at least ten frames pass before the press.
  EXPECT_GE(first, 10);
  // Nothing on the screens it leaves alone.
  EXPECT_FALSE(AutoplayFlowInput(SceneMiss, settings, in, state, random).LeftDown);
}

}  // namespace
}  // namespace tabi::test
