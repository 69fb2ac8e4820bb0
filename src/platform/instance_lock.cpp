// TInstanceLock on flock(2): the lock goes with the process, however it ends.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace tabi::platform {

namespace {

std::string LockPath(const std::string& programName) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/" + programName + ".lock";
  return "/tmp/" + programName + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

TInstanceLock::TInstanceLock(const std::string& programName) {
  fd_ = open(LockPath(programName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock file the guard cannot work; the game then simply runs.
  if (fd_ < 0) {
    acquired_ = true;
    return;
  }
  acquired_ = flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

TInstanceLock::~TInstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tabi::platform
