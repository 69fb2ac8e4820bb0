// The one routine that draws a menu table and tests it against the pointer.
#include "frontend/menu_table.h"

#include "frontend/menu.h"
#include "render/primitives.h"

namespace tabi {

// Draws a table of menu items and runs the action of the one the pointer presses. RunMenu draws
// the labels, then TestMenu checks each shown item, which also draws the highlight and the help in
// the chosen language. ItemAt and FindItem only search the table.
const std::string& HelpText(const TMenuHelp& help, TLanguage language) {
  return GameText(language == TLanguage::English ? help.English : help.Japanese);
}

const std::string& HelpText(const TScreen& screen, const TMenuHelp& help) {
  return HelpText(help, screen.Startup.Language);
}

bool ItemShown(const TScreen& screen, const TMenuItem& item) {
  // An item without a Shown test is always shown.
  return item.Shown == nullptr || item.Shown(screen, item.Value);
}

void DrawMenuLabels(TScreen& screen, TMenu menu) {
  for (const TMenuItem& item : menu) {
    // An item without a label draws nothing here but can still be hovered and pressed in TestMenu.
    if (item.Label != nullptr && ItemShown(screen, item)) PutText(screen.Graphics, item.Label, item.Column, item.Row);
  }
}

TMenuResult TestMenu(TScreen& screen, TMenu menu) {
  TMenuResult result;
  for (std::size_t i = 0; i < menu.size(); ++i) {
    const TMenuItem& item = menu[i];
    if (!ItemShown(screen, item)) continue;
    if (!MenuItemAt(screen, 8 * item.Column, 8 * item.Row, 8 * item.Width, HelpText(screen, item.Help))) continue;
    result.Hovered = static_cast<std::int32_t>(i);
    // Held items act on every frame the left button is down; the others go through the confirm
    // test.
    const bool pressed =
        item.Press == TItemPress::Held ? screen.Input.LeftDown : ConfirmPressed(screen.Input, screen.Scene.Fps);
    if (!pressed) continue;
    result.Pressed = static_cast<std::int32_t>(i);
    if (item.Action != nullptr) item.Action(screen, item.Value);
    // Without EndsFrame the loop goes on after the action, so where items overlap the last match
    // is the one reported.
    if (item.EndsFrame) break;
  }
  return result;
}

TMenuResult RunMenu(TScreen& screen, TMenu menu) {
  DrawMenuLabels(screen, menu);
  return TestMenu(screen, menu);
}

const TMenuItem* ItemAt(TMenu menu, std::int32_t x, std::int32_t y) {
  for (const TMenuItem& item : menu) {
    // Tests position alone, so hidden items are found too. Right and bottom edges are excluded, so
    // touching boxes never share a pixel.
    const TRect box = ItemBox(item);
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) return &item;
  }
  return nullptr;
}

const TMenuItem* FindItem(TMenu menu, std::string_view label) {
  for (const TMenuItem& item : menu) {
    if (item.Label != nullptr && label == item.Label) return &item;
  }
  return nullptr;
}

}  // namespace tabi
