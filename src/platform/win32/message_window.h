// The game's own warning box on Windows, drawn with the game's text service.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"
#include "platform/win32/windows_api.h"

namespace tabi::platform::win32 {

// Shows title and UTF-8 text with an OK button over owner (disabled meanwhile;
// may be null) until OK is clicked, Enter, Space or Esc is pressed, or the
// box is closed, or closeAfterMs have passed when that is not 0. False when
// no window could be opened.
bool ShowMessageWindow(TTextService& text, HWND owner, const std::string& title, const std::string& utf8Text,
                       std::uint32_t closeAfterMs = 0);

}  // namespace tabi::platform::win32
