// The single-instance guard: a second holder of the same name is refused
// until the first lets go.
#include <gtest/gtest.h>

#include <optional>

#include "platform/instance_lock.h"

namespace tabi::platform {
namespace {

TEST(InstanceLock, SecondCopyIsRefusedUntilTheFirstEnds) {
  const std::string name = "tabiwaru-lock-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  std::optional<TInstanceLock> first(std::in_place, name);
  EXPECT_TRUE(first->Acquired());
  EXPECT_FALSE(TInstanceLock(name).Acquired());
  EXPECT_TRUE(TInstanceLock(name + "-other").Acquired());
  first.reset();
  EXPECT_TRUE(TInstanceLock(name).Acquired());
}

}  // namespace
}  // namespace tabi::platform
