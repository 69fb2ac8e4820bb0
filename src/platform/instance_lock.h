// The single-instance guard: one running copy of the game at a time.
#pragma once

#include <string>

namespace tabi::platform {

// Holds an exclusive lock on a file named after the program in the user's
// runtime directory for as long as the object lives. Acquired() is false when
// another copy holds it.
class TInstanceLock {
 public:
  explicit TInstanceLock(const std::string& programName);
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  int fd_ = -1;
  bool acquired_ = false;
};

}  // namespace tabi::platform
