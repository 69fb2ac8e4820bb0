// The game's own warning box: a small window whose Japanese text is drawn
// with the game's text service (SDL's box on X11 cannot show it).
#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"

namespace tabi::platform {

// Shows title and UTF-8 text with an OK button until OK is clicked or Enter,
// Space or Esc is pressed, or the box is closed, or closeAfterMs have passed
// when that is not 0. False when no window could be opened (the caller has
// the text on standard error already).
bool ShowMessageWindow(TTextService& text, const std::string& title, const std::string& utf8Text,
                       std::uint32_t closeAfterMs = 0);

}  // namespace tabi::platform
