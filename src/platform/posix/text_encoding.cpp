// Shift_JIS and UTF-8 through iconv on Linux ("CP932": plain "SHIFT_JIS" would turn
// the backslash into a yen sign).
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace tabi::platform {

namespace {

std::string Convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* dest = buffer;
    std::size_t destLeft = sizeof buffer;
    const std::size_t r = iconv(cd, &in, &inLeft, &dest, &destLeft);
    out.append(buffer, static_cast<std::size_t>(dest - buffer));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte that cannot be read or written: one '?' for it, and on.
      out.push_back('?');
      ++in;
      --inLeft;
      // Skip the rest of a UTF-8 character, so that one character gives one '?'.
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80 && from[0] == 'U') {
        ++in;
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8ToShiftJis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

std::string ShiftJisToUtf8(std::string_view sjis) { return Convert(sjis, "UTF-8", "CP932"); }

std::string PathFromStoredField(std::string_view stored) { return std::string(stored); }

std::string StoredFieldFromPath(std::string_view path) { return std::string(path); }

}  // namespace tabi::platform
