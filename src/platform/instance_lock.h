// The single-instance guard: one running copy of the game at a time.
#pragma once

#include <cstdint>
#include <string>

namespace tabi::platform {

// Holds, for as long as the object lives, an exclusive lock on a file named
// after the program (Linux) or a mutex of the program's name (Windows; the
// game directory plays no part there). Acquired() is false when another copy
// holds it.
class TInstanceLock {
 public:
  TInstanceLock(const std::string& programName, const std::string& gameDir);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  std::intptr_t handle_ = -1;  // the lock file's descriptor or the mutex's handle; -1 for none
  bool acquired_ = false;
};

// Linux: where the lock lives: the user's runtime directory ($XDG_RUNTIME_DIR, else
// /run/user/UID when it is the user's own), else the game directory (ending in
// "/"). Never a shared folder such as /tmp, where another user could take the
// name first and keep the game from starting.
std::string InstanceLockPath(const std::string& programName, const std::string& gameDir);

}  // namespace tabi::platform
