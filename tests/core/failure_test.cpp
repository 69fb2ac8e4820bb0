// Failures reported for the player: standard error at once, kept for the game.
#include <gtest/gtest.h>

#include "core/failure.h"

namespace tabi {
namespace {

// Reports failures and checks both places they go: standard error gets a line for each report at
// once, and a queue holds them until TakeFailures returns and empties it. The queue outlives a
// single test, so each test drains it first. A repeated report is printed again but queued once,
// and a flood is printed in full while the queue stops growing.
TEST(Failure, ReportsGoToStandardErrorAndWaitOnceEach) {
  TakeFailures();
  ::testing::internal::CaptureStderr();
  ReportFailure(TFailure::SettingsNotSaved, "/games/block.ini is read-only");
  ReportFailure(TFailure::SettingsNotSaved, "/games/block.ini is read-only");  // saved again: the same failure
  ReportFailure(TFailure::ThemeLeftOut, "stage/x.bt2: bad magic");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "tabiwaru: the settings could not be saved: /games/block.ini is read-only\n"
            "tabiwaru: the settings could not be saved: /games/block.ini is read-only\n"
            "tabiwaru: a damaged theme is left out of the list: stage/x.bt2: bad magic\n");
  const auto taken = TakeFailures();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].Kind, TFailure::SettingsNotSaved);
  EXPECT_EQ(taken[1].Detail, "stage/x.bt2: bad magic");
  EXPECT_TRUE(TakeFailures().empty());
}

TEST(Failure, AFloodKeepsTheFirstFewAndEveryLine) {
  TakeFailures();
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 100; ++i) ReportFailure(TFailure::ThemeLeftOut, "t" + std::to_string(i) + ".bt2: damaged");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("t99.bt2"), std::string::npos);
  const auto taken = TakeFailures();
  ASSERT_FALSE(taken.empty());
  // The limit itself is not fixed here, only that the queue stays below 100 entries and still
  // begins with the oldest report.
  EXPECT_LT(taken.size(), 100u);
  EXPECT_EQ(taken.front().Detail, "t0.bt2: damaged");
}

}  // namespace
}  // namespace tabi
