// The SSTP request that carries a script to the desktop mascots.
#pragma once

#include <cstdint>
#include <string>

namespace tabi {

// "SEND SSTP/1.1", "Sender: たびわる", "Script: " + script without its
// control bytes (RemoveControlBytes), "Charset: Shift_JIS", "HWnd: " +
// senderWindow in decimal, and an empty line; every line ends with CR LF, and
// no line holds another control byte. Shift_JIS bytes.
std::string BuildSstpRequest(std::uint64_t senderWindow, const std::string& script);

}  // namespace tabi
