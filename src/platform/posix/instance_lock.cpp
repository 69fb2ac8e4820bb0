// TInstanceLock on flock(2): the lock goes with the process, however it ends.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tabi::platform {

namespace {

// A directory of this user alone.
bool PrivateDirectory(const std::string& dir) {
  struct stat st {};
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string InstanceLockPath(const std::string& programName, const std::string& gameDir) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/" + programName + ".lock";
  const std::string perUser = "/run/user/" + std::to_string(getuid());
  if (PrivateDirectory(perUser)) return perUser + "/" + programName + ".lock";
  return gameDir + programName + ".lock";
}

TInstanceLock::TInstanceLock(const std::string& programName, const std::string& gameDir) {
  const int fd = open(InstanceLockPath(programName, gameDir).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Without a lock file the guard cannot work; the game then simply runs.
  if (fd < 0) {
    acquired_ = true;
    return;
  }
  handle_ = fd;
  acquired_ = flock(fd, LOCK_EX | LOCK_NB) == 0;
}

TInstanceLock::~TInstanceLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

}  // namespace tabi::platform
