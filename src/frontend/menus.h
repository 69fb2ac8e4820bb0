// Every screen's menu table, for the screens' own tests, the autoplay and
// `tabiwaru-tool menus`. An item is moved or added in its screen's table only.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/menu_table.h"

namespace tabi {

TMenu TitleMenu();
// Its first ThemesPerPage items are the page's theme lines, drawn by the screen.
TMenu ThemeSelectMenu();
inline constexpr std::int32_t ThemesPerPage = 10;
TMenu StageSelectMenu();
TMenu RecordsMenu();
TMenu PauseMenu();
// The pause's question before it ends a game that would place in a table.
TMenu PauseQuestionMenu();
TMenu RetryMenu();
// Its first NameGridColumns * NameGridRows items are the grid's characters,
// row by row from NameGridFirstCode.
TMenu NameEntryMenu();
inline constexpr std::int32_t NameGridColumns = 16, NameGridRows = 5, NameGridFirstCode = 48;
// The options screen's Back and tabs; the page's Restore Defaults is a table
// of its own (its value rows are the pages' TOptionRow tables).
TMenu OptionsMenu();
TMenu OptionsPageMenu();
// The stage editor's buttons (frontend/editor_input.cpp).
TMenu EditorMenu();

// The menu of a scene (empty for a scene without one).
TMenu MenuOf(std::int32_t scene);

// Where Tab stops on the screen this frame: the hit boxes of its shown items
// (and of the options' rows) in reading order; returns how many.
using TMenuStops = std::array<TRect, 96>;
std::int32_t MenuStopsOf(const TScreen& screen, TMenuStops& stops);
// The pointer four pixels into the next (step +1) or previous (-1) stop,
// round the ends; from between stops, the next one in reading order.
void JumpToItem(TScreen& screen, std::int32_t step);

}  // namespace tabi
