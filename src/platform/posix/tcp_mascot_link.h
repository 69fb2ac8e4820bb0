// Desktop mascots reached over TCP on the loopback interface, as the mascot
// programs of Linux and other POSIX systems take SSTP requests.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/mascot_link.h"

namespace tabi::platform {

struct TTcpMascotTimeouts {
  std::int32_t ConnectMs = 300;  // a mascot that takes longer is not running
  std::int32_t AnswerMs = 300;   // for sending the request and reading the answer
};

// A mascot is running when 127.0.0.1 accepts a connection on the port; the
// request is sent whole and the answer read until the mascot closes, the
// answer's empty line, or the answer timeout, then discarded. Ports outside
// 1..65535 reach nobody. MakeSystemMascotLink is this link with the default
// timeouts.
std::unique_ptr<TMascotLink> MakeTcpMascotLink(TTcpMascotTimeouts timeouts = {});

}  // namespace tabi::platform
