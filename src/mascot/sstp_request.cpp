// Builds the six lines of an SSTP SEND request.
#include "mascot/sstp_request.h"

#include "mascot/sakura_script.h"

namespace tabi {

std::string BuildSstpRequest(std::uint64_t senderWindow, const std::string& script) {
  std::string request = "SEND SSTP/1.1\r\n";
  request += "Sender: \x82\xBD\x82\xD1\x82\xED\x82\xE9\r\n";  // たびわる
  // Whatever wrote the script (the player's sakura.ini, a theme's texts), no
  // control byte may end the line early or add one.
  request += "Script: " + RemoveControlBytes(script) + "\r\n";
  request += "Charset: Shift_JIS\r\n";
  request += "HWnd: " + std::to_string(senderWindow) + "\r\n";
  request += "\r\n";
  return request;
}

}  // namespace tabi
