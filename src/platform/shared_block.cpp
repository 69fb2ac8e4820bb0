// Reads the mascots' window handles from the bytes of their shared block.
#include "platform/shared_block.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace tabi {

namespace {

using TText = std::string_view;

bool IsHwndKey(TText key) {
  constexpr TText Hwnd = "hwnd";
  if (key.size() != Hwnd.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = (key[i] >= 'A' && key[i] <= 'Z') ? static_cast<char>(key[i] - 'A' + 'a') : key[i];
    if (c != Hwnd[i]) return false;
  }
  return true;
}

// A decimal handle above 0 that fits 64 bits; nothing for anything else.
std::optional<std::uint64_t> ParseHandle(TText value) {
  if (value.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (n > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  if (n == 0) return std::nullopt;
  return n;
}

// The handle of one line, 0 for a line of another key; nothing when the line
// is not of the block's form.
std::optional<std::uint64_t> ReadLine(TText line) {
  const std::size_t dot = line.find('.');
  if (dot == TText::npos) return std::nullopt;
  const std::size_t mark = line.find('\x01', dot + 1);
  if (mark == TText::npos) return std::nullopt;
  const TText id = line.substr(0, dot);
  const TText key = line.substr(dot + 1, mark - dot - 1);
  const TText value = line.substr(mark + 1);
  if (std::max({id.size(), key.size(), value.size()}) > MaxSharedBlockField) return std::nullopt;
  if (!IsHwndKey(key)) return 0;
  return ParseHandle(value);
}

}  // namespace

TMascotWindows ReadMascotWindows(std::span<const std::uint8_t> block) {
  TMascotWindows windows{};
  if (block.size() < 4) return windows;
  TText text(reinterpret_cast<const char*>(block.data()) + 4, block.size() - 4);
  text = text.substr(0, text.find('\0'));
  std::size_t count = 0;
  while (!text.empty() && count < MaxMascotWindows) {
    const std::size_t end = text.find("\r\n");
    if (end == TText::npos) break;
    const std::optional<std::uint64_t> handle = ReadLine(text.substr(0, end));
    if (!handle) break;
    if (*handle != 0) windows[count++] = *handle;
    text.remove_prefix(end + 2);
  }
  return windows;
}

std::size_t CountMascotWindows(const TMascotWindows& windows) {
  return static_cast<std::size_t>(std::find(windows.begin(), windows.end(), 0) - windows.begin());
}

}  // namespace tabi
