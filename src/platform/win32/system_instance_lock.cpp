// TInstanceLock on a named mutex: the system lets it go with the process, however it ends.
#include "platform/win32/windows_api.h"

#include "platform/instance_lock.h"
#include "platform/win32/codec.h"

namespace tabi::platform {

TInstanceLock::TInstanceLock(const std::string& programName, const std::string&) {
  // Created and tested in one call: a copy started at the same moment cannot
  // slip in between an "open" and a "create".
  HANDLE mutex = CreateMutexW(nullptr, FALSE, win32::WideFromUtf8(programName).c_str());
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  // Without a mutex the guard cannot work; the game then simply runs.
  if (mutex == nullptr) {
    acquired_ = true;
    return;
  }
  if (existed) {
    CloseHandle(mutex);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(mutex);
  acquired_ = true;
}

TInstanceLock::~TInstanceLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace tabi::platform
