// The four pages of the options screen: their headings, rows and Restore
// Defaults, and what a change sets going in the running game.
#pragma once

#include <cstdint>
#include <span>

#include "frontend/menu_table.h"
#include "frontend/option_steps.h"
#include "frontend/screen.h"

namespace tabi {

enum TOptionsPage : std::int32_t { PageControl = 0, PageGraphic = 1, PageSound = 2, PageOther = 3 };

// What a change sets going besides the value itself.
enum class TAfterStep : std::uint8_t {
  Nothing,
  Backwall,     // the backwall is chosen again
  Music,        // the game music is chosen again
  Placement,    // the picture is placed again and the screen cleared
  BackColor,    // BackColorPixel from the colour channels
  EffectRings,  // the effect rings' write positions kept within DrawNum
  Language,     // the game's texts in the language chosen
};

// One value item: its label at column 2 of its row, the value at column 24.
struct TOptionRow {
  std::int32_t Row;
  const char* Label;
  TMenuHelp Help;
  TOption Option;
  TAfterStep After = TAfterStep::Nothing;
  bool Preview = false;     // shows the paused game behind the Graphic page for a while
  bool CustomOnly = false;  // shown and active only while Quality is 3 (Custom)
  bool ClickAfter = false;  // the click comes after the change, so it is heard with it
};

// The rows of a page, in the order they are drawn and tested.
std::span<const TOptionRow> OptionRowsOf(std::int32_t page);
// True when the row is there (the custom rows only while Quality is Custom).
bool OptionRowShown(const TScreen& screen, const TOptionRow& row);
// A row's hit box: from its label to the end of its value.
constexpr TRect OptionRowBox(const TOptionRow& row) { return TRect{16, 8 * row.Row, 280, 8 * row.Row + 8}; }

// Draws the current page (Scene.OptionsPage) and acts on its Restore Defaults
// and value items.
void RunOptionsPage(TScreen& screen);

// The effect of a changed value in the running game.
void ApplyAfterStep(TScreen& screen, TAfterStep after);

}  // namespace tabi
