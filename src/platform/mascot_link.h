// The link to the desktop mascots of this machine: delivers one SSTP request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tabi::platform {

// Implemented per system: Windows sends WM_COPYDATA to the windows the
// mascots list; elsewhere the mascots take the request over TCP on 127.0.0.1.
class TMascotLink {
 public:
  virtual ~TMascotLink() = default;
  // Sends request (Shift_JIS lines ending in CR LF) to every running mascot
  // and discards any answer; port is Settings.Port (the message's data tag on
  // Windows, the TCP port elsewhere). False when no mascot is running. May
  // wait up to the link's own short timeouts: only the mascot sender's worker
  // thread calls it, never the frame loop.
  virtual bool Deliver(const std::string& request, std::int32_t port) = 0;
};

// A link to nobody, for tests and headless runs: no mascot is ever running.
class TNullMascotLink final : public TMascotLink {
 public:
  bool Deliver(const std::string&, std::int32_t) override { return false; }
};

// The shared null link, for platforms without mascots. Safe from any thread.
TMascotLink& NullMascotLink();

// The system's own link to its mascots, for the windowed backends: TCP on
// 127.0.0.1 on POSIX systems (posix/), the mascots' windows on Windows.
std::unique_ptr<TMascotLink> MakeSystemMascotLink();

}  // namespace tabi::platform
