// Text between the game's encodings and Windows' UTF-16: Shift_JIS (code
// page 932) for game text, UTF-8 for paths and the messages in the source.
#pragma once

#include <string>

namespace tabi::platform::win32 {

// A byte that is no Shift_JIS becomes U+FFFD, as the system converts it.
std::wstring WideFromSjis(const std::string& sjis);
// False when some character has no Shift_JIS form (it is then a '?').
bool SjisFromWide(const std::wstring& wide, std::string& sjis);
std::wstring WideFromUtf8(const std::string& utf8);
// Lossless; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const std::wstring& wide);

}  // namespace tabi::platform::win32
