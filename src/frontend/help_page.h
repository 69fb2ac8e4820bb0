// The help page (F1 anywhere): the items, the blocks, the mouse, the keyboard
// and the gamepad, on four pages in the chosen language. While it is open no
// scene runs, so nothing of the game moves; closing gives back the picture.
#pragma once

#include <cstdint>
#include <span>

#include "content/language.h"
#include "content/settings.h"
#include "frontend/menu_table.h"
#include "render/graphics.h"

namespace tabi {

constexpr std::int32_t HelpPages = 4;

struct THelpPage {
  bool Open = false;
  std::int32_t Page = 0;     // 0..HelpPages - 1, kept for the next opening
  TSurface Saved{320, 240};  // the picture under the page, given back on closing
};

// Opens the page over the picture on back (kept to be given back).
void OpenHelp(THelpPage& help, const TSurface& back);
// Closes it and puts the kept picture back on back.
void CloseHelp(THelpPage& help, TSurface& back);

// What a key does while the page is open.
enum class THelpKey : std::uint8_t {
  Ignored,   // nothing (keys of play and of the options act only without the page)
  Close,     // Esc, F1
  Next,      // the next page: Right, Down, Next, Tab, Return, Space, the pad's right and down
  Previous,  // Left, Up, Prior, the pad's left and up
  Global,    // acts as it does everywhere: P, W, F11, F12
};
THelpKey HelpKeyOf(std::int32_t key);

// One page on (+1) or back (-1), wrapping round.
void TurnHelpPage(THelpPage& help, std::int32_t step);

// One frame of the page: the kept picture, the window and the page's texts.
void DrawHelpPage(TGraphics& g, const TSettings& settings, TLanguage language, const THelpPage& help);

// Every text of the help page, where it is drawn: each one must fit before
// HelpRightEdge at 6 pixels a Shift_JIS byte, as the chips count (tests).
constexpr std::int32_t EveryHelpPage = -1;
struct THelpLine {
  std::int32_t Page = 0;  // or EveryHelpPage
  std::int32_t X = 0, Y = 0;
  TMenuHelp Text;
};
constexpr std::int32_t HelpRightEdge = 310;
std::span<const THelpLine> HelpPageLines();

}  // namespace tabi
