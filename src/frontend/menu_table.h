// A screen's menu as one table: where each item's label stands, how wide its
// hit box is, its help chip and what it does. One routine draws and tests a
// table; the autoplay and `tabiwaru-tool menus` read the same tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontend/screen.h"

namespace tabi {

// An item's help chip, one text per language the game speaks (UTF-8 as in
// the sources; "" shows no chip). The English takes no more Shift_JIS bytes
// than the Japanese, so its chip fits wherever the Japanese one does.
struct TMenuHelp {
  const char* Japanese = "";
  const char* English = "";
};

// How the left button acts on an item.
enum class TItemPress : std::uint8_t {
  Confirm,  // once, then repeating while the button stays held
  Held,     // every frame the left button is down
};

struct TMenuItem {
  std::int32_t Column = 0, Row = 0;  // the label's text cell, where the hit box starts
  std::int32_t Width = 0;            // the hit box in text cells, one row high
  const char* Label = nullptr;       // null: the screen draws what stands there
  TMenuHelp Help;
  void (*Action)(TScreen& screen, std::int32_t value) = nullptr;
  std::int32_t Value = 0;  // handed to Action: a step, a line, a character
  TItemPress Press = TItemPress::Confirm;
  bool (*Shown)(const TScreen& screen, std::int32_t value) = nullptr;  // null: always there
  bool EndsFrame = false;  // after its action nothing more is tested or drawn this frame
};

using TMenu = std::span<const TMenuItem>;

// The item's hit box and its middle in the picture's pixels.
constexpr TRect ItemBox(const TMenuItem& item) {
  return TRect{8 * item.Column, 8 * item.Row, 8 * (item.Column + item.Width), 8 * item.Row + 8};
}
constexpr std::int32_t ItemMiddleX(const TMenuItem& item) { return 8 * item.Column + 4 * item.Width; }
constexpr std::int32_t ItemMiddleY(const TMenuItem& item) { return 8 * item.Row + 4; }

// The help chip's text in the language, in Shift_JIS: the one place a chip's language is picked.
const std::string& HelpText(const TMenuHelp& help, TLanguage language);
// The same in the language start-up chose.
const std::string& HelpText(const TScreen& screen, const TMenuHelp& help);

// True when the item is there this frame.
bool ItemShown(const TScreen& screen, const TMenuItem& item);

// Draws the labels of the shown items.
void DrawMenuLabels(TScreen& screen, TMenu menu);

// What the pointer and the button did to a menu this frame (indexes, -1: none).
struct TMenuResult {
  std::int32_t Hovered = -1;
  std::int32_t Pressed = -1;
};

// Tests the shown items in order: the one under the pointer gets its
// highlight and help chip, and a press runs its action at once.
TMenuResult TestMenu(TScreen& screen, TMenu menu);

// The labels, then the test: a screen whose other drawing does not cover them.
TMenuResult RunMenu(TScreen& screen, TMenu menu);

// The first item whose hit box holds the pixel (x, y), shown or not, or null.
const TMenuItem* ItemAt(TMenu menu, std::int32_t x, std::int32_t y);

// The first item with this label, or null.
const TMenuItem* FindItem(TMenu menu, std::string_view label);

}  // namespace tabi
