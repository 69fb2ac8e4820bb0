// The SSTP request's exact bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "mascot/sstp_request.h"

namespace tabi {
namespace {

// The largest handle must print as unsigned, not as -1. The script goes in unchanged, and the
// empty sixth line ends the request.
TEST(SstpRequest, SixLinesEndingInCrLf) {
  EXPECT_EQ(BuildSstpRequest(4294967295u, "\\h\\s[0]\x82\xF1\x81\x48\\e"),
            "SEND SSTP/1.1\r\n"
            "Sender: \x82\xBD\x82\xD1\x82\xED\x82\xE9\r\n"
            "Script: \\h\\s[0]\x82\xF1\x81\x48\\e\r\n"
            "Charset: Shift_JIS\r\n"
            "HWnd: 4294967295\r\n"
            "\r\n");
  // An empty script still keeps its "Script: " line.
  EXPECT_EQ(BuildSstpRequest(0, ""),
            "SEND SSTP/1.1\r\nSender: \x82\xBD\x82\xD1\x82\xED\x82\xE9\r\nScript: \r\n"
            "Charset: Shift_JIS\r\nHWnd: 0\r\n\r\n");
}

TEST(SstpRequest, NoControlByteReachesTheScriptLine) {
  // NUL, SOH, ESC, TAB, DEL, CR, LF, and a lead byte cut off by a NUL.
  const std::string script(
      "\\h\0\x01\x1B[2J\t\x7F\r\nSEND\x82\xF1"
      "\x81"
      "\0\\e",
      23);
  const std::string request = BuildSstpRequest(7, script);
  EXPECT_NE(request.find("\r\nScript: \\h[2JSEND\x82\xF1\\e\r\nCharset: "), std::string::npos) << request;
  // Only the six line ends are control bytes.
  const auto controls = std::count_if(request.begin(), request.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
  EXPECT_EQ(controls, 12);
}

}  // namespace
}  // namespace tabi
