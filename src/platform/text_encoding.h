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

// A folder kept in a stored field (block.ini's WallDir and MIDIDir) and the
// path it names: the bytes as they are on Linux; on Windows the field is
// Shift_JIS and the path UTF-8 (a character Shift_JIS lacks is stored as '?').
std::string PathFromStoredField(std::string_view stored);
std::string StoredFieldFromPath(std::string_view path);

}  // namespace tabi::platform
