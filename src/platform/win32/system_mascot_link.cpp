// The mascot link on Windows: a running mascot holds "ssp" or "sakura", lists
// its windows in the shared block "Sakura", and takes the request as
// WM_COPYDATA in each of them.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/mascot_link.h"
#include "platform/shared_block.h"
#include "platform/win32/mascot_windows.h"

namespace tabi::platform {
namespace {

// The game's window, from the request's own "HWnd:" line: the message's wParam names it too.
std::uint64_t SenderOf(const std::string& request) {
  const std::string tag = "\r\nHWnd: ";
  const std::size_t at = request.find(tag);
  if (at == std::string::npos) return 0;
  return std::strtoull(request.c_str() + at + tag.size(), nullptr, 10);
}

class TWindowsMascotLink final : public TMascotLink {
 public:
  // On the sender's worker thread: each window may cost it CopyDataTimeoutMs.
  bool Deliver(const std::string& request, std::int32_t port) override {
    if (!win32::MascotRunning()) return false;
    std::vector<std::uint8_t> block;
    // A mascot without its block has no window to be told: nothing is sent.
    if (!win32::ReadMascotBlock(block)) return true;
    const TMascotWindows windows = ReadMascotWindows(block);
    win32::SendToMascots(windows, SenderOf(request), request, port);
    return true;
  }
};

}  // namespace

std::unique_ptr<TMascotLink> MakeSystemMascotLink() { return std::make_unique<TWindowsMascotLink>(); }

}  // namespace tabi::platform
