// What the desktop mascots are on Windows: the mutexes they hold ("ssp",
// "sakura"), the shared block "Sakura" that lists their windows, and the
// WM_COPYDATA messages they take requests in. No Windows types here: window
// handles are numbers, as the shared block writes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tabi::platform::win32 {

// How long one mascot window may take to take a request: a window that hangs
// costs the sender this much, once per request, and no more.
constexpr std::uint32_t CopyDataTimeoutMs = 250;

// Whether a mutex named "ssp" or "sakura" exists (also one this user may not open).
bool MascotRunning();

// The bytes of the shared block "Sakura", opened read-only; false when it
// does not exist. The copy is the whole mapping (the block's text ends at its NUL).
bool ReadMascotBlock(std::vector<std::uint8_t>& block);

// request and a NUL byte to each window in order, as WM_COPYDATA with dwData
// port and wParam sender, stopping at the first 0; a handle that is no window
// is passed over, and a window that takes longer than CopyDataTimeoutMs (or
// hangs) is left behind. Returns how many windows took it.
std::int32_t SendToMascots(std::span<const std::uint64_t> windows, std::uint64_t sender, const std::string& request,
                           std::int32_t port);

// The port of the last request sent (-1 before the first): the mascots'
// answers come back as WM_COPYDATA with it as dwData.
std::int32_t LastMascotPort();

}  // namespace tabi::platform::win32
