// Shift_JIS and UTF-8 through the system's code pages, by way of UTF-16.
#include "platform/win32/windows_api.h"

#include "platform/text_encoding.h"
#include "platform/win32/codec.h"

namespace tabi::platform {
namespace {

constexpr UINT ShiftJis = 932;

std::string Utf8Of(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::string Utf8ToShiftJis(std::string_view utf8) {
  // A character beyond UTF-16's first plane is two units there; no Shift_JIS has it: one '?'.
  std::wstring wide;
  for (const wchar_t c : win32::WideFromUtf8(std::string(utf8))) {
    if (c >= 0xDC00 && c <= 0xDFFF && !wide.empty() && wide.back() >= 0xD800 && wide.back() <= 0xDBFF) {
      wide.back() = L'?';
      continue;
    }
    wide.push_back(c);
  }
  std::string sjis;
  win32::SjisFromWide(wide, sjis);  // '?' where the code page has none
  return sjis;
}

std::string ShiftJisToUtf8(std::string_view sjis) {
  // Character by character: a byte that starts no Shift_JIS character is one '?'.
  std::wstring wide;
  std::size_t i = 0;
  while (i < sjis.size()) {
    const auto lead = static_cast<BYTE>(sjis[i]);
    const int length = IsDBCSLeadByteEx(ShiftJis, lead) && i + 1 < sjis.size() ? 2 : 1;
    wchar_t out[2];
    const int n = MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, sjis.data() + i, length, out, 2);
    if (n <= 0) {
      wide.push_back(L'?');
      ++i;
      continue;
    }
    wide.append(out, static_cast<std::size_t>(n));
    i += static_cast<std::size_t>(length);
  }
  return Utf8Of(wide);
}

std::string PathFromStoredField(std::string_view stored) { return ShiftJisToUtf8(stored); }

std::string StoredFieldFromPath(std::string_view path) { return Utf8ToShiftJis(path); }

}  // namespace tabi::platform
