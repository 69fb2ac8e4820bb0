// Fuzz target: a downloaded theme's title and comment put into a script. The
// request keeps its six lines, and the mascot reads the script's own commands
// and no others, whatever the texts hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/sjis.h"
#include "mascot/sakura_script.h"
#include "mascot/sstp_request.h"

namespace {

bool IsTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Counts the commands "\0", "\n" and "\e" as a mascot reads the script:
// character by character, a backslash taking the next character with it.
void CountCommands(const std::string& s, int& zero, int& newline, int& end) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (tabi::IsShiftJisLeadByte(b) && i + 1 < s.size() && IsTrailByte(static_cast<std::uint8_t>(s[i + 1]))) {
      i += 2;
    } else if (s[i] == '\\' && i + 1 < s.size()) {
      zero += s[i + 1] == '0';
      newline += s[i + 1] == 'n';
      end += s[i + 1] == 'e';
      i += 2;
    } else {
      i += 1;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The title up to the first 0xFF byte, the comment lines after it, split at 0xFE.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = std::min(input.find('\xFF'), input.size());
  const std::string title = input.substr(0, cut);
  tabi::TStageComments comments{" "};
  for (std::size_t at = cut + 1; at <= input.size();) {
    const std::size_t end = std::min(input.find('\xFE', at), input.size());
    comments.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  const std::string script =
      tabi::ReplacePlaceholders("\\0$theme\\n$explain\\e", tabi::ExplainText(comments), tabi::ThemeText(title), "16");
  const std::string request = tabi::BuildSstpRequest(0, script);
  const auto count = [&](char c) { return std::count(request.begin(), request.end(), c); };
  if (count('\r') != 6 || count('\n') != 6 || count('\0') != 0) __builtin_trap();
  // No other control byte in any line.
  const auto controls = std::count_if(request.begin(), request.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
  if (controls != 12) __builtin_trap();
  int zero = 0, newline = 0, end = 0;
  CountCommands(script, zero, newline, end);
  const int lines = comments.size() > 1 ? static_cast<int>(comments.size()) : 0;
  if (zero != 1 || end != 1 || newline != 1 + lines) __builtin_trap();
  return 0;
}
