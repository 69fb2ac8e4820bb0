// The single-instance guard: a second holder of the same name is refused
// until the first lets go, and no other user can hold the name first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/instance_lock.h"

namespace tabi::platform {
namespace {

std::string UniqueName() {
  return "tabiwaru-lock-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(getpid());
}

std::string GameDir() {
  const auto dir = std::filesystem::path(TABI_BINARY_DIR) / "instance_lock_test";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

TEST(InstanceLock, SecondCopyIsRefusedUntilTheFirstEnds) {
  const std::string name = UniqueName();
  std::optional<TInstanceLock> first(std::in_place, name, GameDir());
  EXPECT_TRUE(first->Acquired());
  EXPECT_FALSE(TInstanceLock(name, GameDir()).Acquired());
  EXPECT_TRUE(TInstanceLock(name + "-other", GameDir()).Acquired());
  first.reset();
  EXPECT_TRUE(TInstanceLock(name, GameDir()).Acquired());
}

TEST(InstanceLock, WithoutARuntimeDirectoryNoSharedNameCanKeepTheGameFromStarting) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtime = saved ? saved : "";
  unsetenv("XDG_RUNTIME_DIR");
  const std::string name = UniqueName();
  // Another local user takes the name a shared folder would give the lock.
  const std::string shared = "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
  const int squatter = open(shared.c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(squatter, 0);
  ASSERT_EQ(flock(squatter, LOCK_EX | LOCK_NB), 0);

  const std::string path = InstanceLockPath(name, GameDir());
  EXPECT_NE(path, shared);
  EXPECT_TRUE(path == GameDir() + name + ".lock" || path.rfind("/run/user/", 0) == 0) << path;
  {
    TInstanceLock first(name, GameDir());
    EXPECT_TRUE(first.Acquired());
    EXPECT_FALSE(TInstanceLock(name, GameDir()).Acquired());
  }
  close(squatter);
  unlink(shared.c_str());
  std::filesystem::remove(GameDir() + name + ".lock");
  if (saved) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

}  // namespace
}  // namespace tabi::platform
