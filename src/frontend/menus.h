// Every screen's menu table, for the screens' own tests, the autoplay and
// `tabiwaru-tool menus`. An item is moved or added in its screen's table only.
#pragma once

#include <cstdint>

#include "frontend/menu_table.h"

namespace tabi {

TMenu TitleMenu();
// Its first ThemesPerPage items are the page's theme lines, drawn by the screen.
TMenu ThemeSelectMenu();
inline constexpr std::int32_t ThemesPerPage = 10;
TMenu StageSelectMenu();
TMenu RecordsMenu();

// The menu of a scene (empty for a scene without one).
TMenu MenuOf(std::int32_t scene);

}  // namespace tabi
