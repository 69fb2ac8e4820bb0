// Shift_JIS byte rules for cutting game text to a width in bytes.
#pragma once

#include <cstdint>
#include <string>

namespace tabi {

// True for the first byte of a double-byte Shift_JIS character.
inline bool IsShiftJisLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The longest start of text of at most maxBytes bytes that does not end in
// the middle of a double-byte character.
inline std::string CutShiftJis(const std::string& text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const bool pair = IsShiftJisLeadByte(static_cast<std::uint8_t>(text[end])) && end + 1 < text.size();
    const std::size_t width = pair ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return text.substr(0, end);
}

}  // namespace tabi
