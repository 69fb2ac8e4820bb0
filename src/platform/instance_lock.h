// The single-instance guard: one running copy of the game at a time.
#pragma once

#include <string>

namespace tabi::platform {

// Holds an exclusive lock on a file named after the program for as long as
// the object lives. Acquired() is false when another copy holds it.
class TInstanceLock {
 public:
  TInstanceLock(const std::string& programName, const std::string& gameDir);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  int fd_ = -1;
  bool acquired_ = false;
};

// Where the lock lives: the user's runtime directory ($XDG_RUNTIME_DIR, else
// /run/user/UID when it is the user's own), else the game directory (ending in
// "/"). Never a shared folder such as /tmp, where another user could take the
// name first and keep the game from starting.
std::string InstanceLockPath(const std::string& programName, const std::string& gameDir);

}  // namespace tabi::platform
