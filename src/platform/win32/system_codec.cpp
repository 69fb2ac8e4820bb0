// Shift_JIS and UTF-8 to UTF-16 and back with the system's own tables.
#include "platform/win32/codec.h"

#include "platform/win32/windows_api.h"

namespace tabi::platform::win32 {
namespace {

// Converts between byte strings and UTF-16 by calling the system twice, once for the length and
// once for the text. Empty input gives empty output, and so does a failed length call.
constexpr UINT ShiftJis = 932;

std::wstring Widen(UINT codePage, const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The size is passed explicitly, so NULs inside the text are converted too and none is added at
  // the end.
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

std::wstring WideFromSjis(const std::string& sjis) { return Widen(ShiftJis, sjis); }

std::wstring WideFromUtf8(const std::string& utf8) { return Widen(CP_UTF8, utf8); }

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The last two arguments must be null for UTF-8, or the call fails; lost characters cannot be
  // reported here as SjisFromWide does.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

bool SjisFromWide(const std::wstring& wide, std::string& sjis) {
  sjis.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  BOOL lossy = FALSE;
  // Without this flag the system would swap in lookalike characters and not report them as lost.
  const int n = WideCharToMultiByte(ShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &lossy);
  if (n <= 0) return false;
  sjis.assign(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(ShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), size, sjis.data(), n, nullptr, &lossy);
  // On false after a loss, sjis still holds the whole text with the default character in the gaps;
  // Utf8ToShiftJis relies on that.
  return lossy == FALSE;
}

}  // namespace tabi::platform::win32
