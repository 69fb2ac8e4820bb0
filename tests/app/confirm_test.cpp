// ConfirmPressed: first frame, repeat delay, repeat period, and Fps 0.
#include <gtest/gtest.h>

#include <vector>

#include "game/scene.h"

namespace tabi {
namespace {

// Which of the first n frames of a held button confirm.
std::vector<int> ConfirmingFrames(std::int32_t fps, int n) {
  TInputFlags in;
  in.LeftDown = true;
  std::vector<int> frames;
  for (int f = 0; f < n; ++f)
    if (ConfirmPressed(in, fps)) frames.push_back(f);
  return frames;
}

TEST(ConfirmPressed, HeldButtonRepeatsAfterTheDelay) {
  // Fps 60: delay while HoldFrames <= 30, then every round(60/30)+1 = 3rd value.
  const auto frames = ConfirmingFrames(60, 40);
  EXPECT_EQ(frames, (std::vector<int>{0, 33, 36, 39}));
}

TEST(ConfirmPressed, PeriodRoundsHalfToEven) {
  // Fps 45: 45/30 = 1.5 rounds to 2, period 3; delay while HoldFrames <= 22.
  EXPECT_EQ(ConfirmingFrames(45, 28), (std::vector<int>{0, 24, 27}));
  // Fps 75: 2.5 rounds to 2 as well; delay while HoldFrames <= 37.
  EXPECT_EQ(ConfirmingFrames(75, 43), (std::vector<int>{0, 39, 42}));
}

TEST(ConfirmPressed, FirstSecondWithoutFpsRepeatsEveryFrame) {
  EXPECT_EQ(ConfirmingFrames(0, 4), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ConfirmPressed, NoButtonLeavesHoldFramesAlone) {
  TInputFlags in;
  in.HoldFrames = 7;
  EXPECT_FALSE(ConfirmPressed(in, 60));
  EXPECT_EQ(in.HoldFrames, 7);
  in.RightDown = true;
  EXPECT_FALSE(ConfirmPressed(in, 60));  // 7 is inside the delay
  EXPECT_EQ(in.HoldFrames, 8);
  EXPECT_TRUE(in.RightDown);  // flags are the screen's to clear
}

TEST(StepCounters, WrapAndSaturate) {
  std::int32_t c = 31;
  StepUp(c, 1, 32, 0);
  EXPECT_EQ(c, 0);
  c = 9;
  StepUp(c, 2, 11, 11);
  EXPECT_EQ(c, 11);
  c = 2;
  StepDown(c, 3, 0, 5);
  EXPECT_EQ(c, 5);
}

}  // namespace
}  // namespace tabi
