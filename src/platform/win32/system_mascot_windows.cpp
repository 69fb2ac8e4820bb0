// The mascots' mutexes, shared block and windows through the real calls.
#include "platform/win32/mascot_windows.h"

#include "platform/win32/windows_api.h"

#include <atomic>

namespace tabi::platform::win32 {
namespace {

bool MutexExists(const wchar_t* name) {
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
  if (mutex != nullptr) {
    CloseHandle(mutex);
    return true;
  }
  // Held by a program of higher rights: it is there all the same.
  return GetLastError() == ERROR_ACCESS_DENIED;
}

std::atomic<std::int32_t> LastPort{-1};

}  // namespace

std::int32_t LastMascotPort() { return LastPort.load(); }

bool MascotRunning() { return MutexExists(L"ssp") || MutexExists(L"sakura"); }

bool ReadMascotBlock(std::vector<std::uint8_t>& block) {
  block.clear();
  HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, L"Sakura");
  if (mapping == nullptr) return false;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  bool ok = false;
  if (view != nullptr) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(view, &region, sizeof region) != 0) {
      const auto* bytes = static_cast<const std::uint8_t*>(view);
      block.assign(bytes, bytes + region.RegionSize);
      ok = true;
    }
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return ok;
}

std::int32_t SendToMascots(std::span<const std::uint64_t> windows, std::uint64_t sender, const std::string& request,
                           std::int32_t port) {
  // One block for every window: the request and its NUL.
  std::vector<char> data(request.begin(), request.end());
  data.push_back('\0');
  COPYDATASTRUCT copy{};
  copy.dwData = static_cast<ULONG_PTR>(static_cast<std::uint32_t>(port));
  copy.cbData = static_cast<DWORD>(data.size());
  copy.lpData = data.data();
  LastPort.store(port);
  std::int32_t taken = 0;
  for (const std::uint64_t handle : windows) {
    if (handle == 0) break;
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    if (!IsWindow(window)) continue;
    DWORD_PTR result = 0;
    // A window that is known to hang is not waited for at all; any other gets
    // its time, and the answer is not looked at.
    if (SendMessageTimeoutW(window, WM_COPYDATA, static_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&copy),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, CopyDataTimeoutMs, &result) != 0)
      ++taken;
  }
  return taken;
}

}  // namespace tabi::platform::win32
