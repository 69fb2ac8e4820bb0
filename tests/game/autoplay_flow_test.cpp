// The autoplay on the screens around play: it reaches the items it aims at
// by the pointer alone and answers the retry question both ways.
#include "game/autoplay_flow.h"

#include <gtest/gtest.h>

namespace tabi::test {
namespace {

// Moves the pointer as the menu pointer update would, pressing nowhere.
void Follow(const TSettings& settings, TInputFlags& in, const TAutoplayPointer& p) {
  const std::int32_t step = settings.Keyboard ? 2 : 1;
  const auto sign = [](std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  in.PointerX += settings.Keyboard ? step * sign(p.AxisX) : p.AxisX;
  in.PointerY += settings.Keyboard ? step * sign(p.AxisY) : p.AxisY;
}

TEST(AutoplayFlow, AnswersTheRetryQuestionBothWaysOnItsItems) {
  for (const bool keyboard : {false, true}) {
    TSettings settings;
    settings.Keyboard = keyboard;
    bool yes = false, no = false;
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
        if (!p.LeftDown) Follow(settings, in, p);
      } while (!p.LeftDown && ++frames < 1000);
      ASSERT_TRUE(p.LeftDown) << seed;
      // On "Yes" (72..103) or "No" (120..151), row 96..103.
      ASSERT_TRUE(in.PointerY >= 96 && in.PointerY <= 103) << in.PointerY;
      const bool onYes = in.PointerX >= 72 && in.PointerX <= 103, onNo = in.PointerX >= 120 && in.PointerX <= 151;
      ASSERT_TRUE(onYes || onNo) << in.PointerX;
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
  for (std::int32_t f = 0; f < 5000; ++f) {
    const TAutoplayPointer p = AutoplayFlowInput(SceneNameEntry, settings, in, state, random);
    if (!p.LeftDown) {
      Follow(settings, in, p);
      continue;
    }
    const bool onEnd = in.PointerX >= 256 && in.PointerX < 280 && in.PointerY >= 184 && in.PointerY < 192;
    if (onEnd) {
      EXPECT_GE(letters, 1);
      EXPECT_LE(letters, 8);
      return;
    }
    // A character of the grid: (32 + 16j, 88 + 16i), 8 x 8, i 1..5.
    const std::int32_t gx = in.PointerX - 32, gy = in.PointerY - 88;
    ASSERT_TRUE(gx >= 0 && gx % 16 < 8 && gx / 16 < 16 && gy >= 16 && gy % 16 < 8 && gy / 16 <= 5)
        << in.PointerX << "," << in.PointerY;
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
  for (std::int32_t f = 0; f < 200; ++f)
    if (AutoplayFlowInput(SceneResult, settings, in, state, random).LeftDown) {
      ++presses;
      if (first < 0) first = f;
    }
  EXPECT_EQ(presses, 1);
  EXPECT_GE(first, 10);
  // Nothing on the screens it leaves alone.
  EXPECT_FALSE(AutoplayFlowInput(SceneMiss, settings, in, state, random).LeftDown);
}

}  // namespace
}  // namespace tabi::test
