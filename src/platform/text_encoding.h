// Conversions between the game's Shift_JIS text (code page 932) and UTF-8,
// for the game's own Japanese texts written in the sources and for what the
// system shows (message boxes, standard error).
#pragma once

#include <string>
#include <string_view>

namespace tabi::platform {

// UTF-8 to Shift_JIS; a character the code page lacks becomes '?'.
std::string Utf8ToShiftJis(std::string_view utf8);
// Shift_JIS to UTF-8; a byte that is not Shift_JIS becomes '?'.
std::string ShiftJisToUtf8(std::string_view sjis);

}  // namespace tabi::platform
