// The game's own warning box as a picture: lines of text over a light face
// and an OK button, drawn with the game's text service (the system's boxes
// may lack a Japanese font). Each backend shows it in a window of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/text.h"

namespace tabi::platform {

struct TMessageLayout {
  std::vector<std::string> Lines;  // UTF-8: a path's letters as the system has them
  std::int32_t Width = 0, Height = 0;
  TRect Button;
};

// The box's size and its button's place for UTF-8 text (lines split at CR, LF or CR LF).
TMessageLayout LayoutMessage(TTextService& text, const std::string& utf8Text);
// The whole box on a surface of the layout's size; the button drawn pushed in when pressed.
void PaintMessage(TSurface& picture, TTextService& text, const TMessageLayout& box, bool pressed);
// True when (x, y) is on the button.
bool OnMessageButton(const TMessageLayout& box, std::int32_t x, std::int32_t y);

}  // namespace tabi::platform
