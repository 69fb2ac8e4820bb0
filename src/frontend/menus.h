// Every screen's menu table, for the screens' own tests, the autoplay and
// `tabiwaru-tool menus`. An item is moved or added in its screen's table only.
#pragma once

#include <cstdint>

#include "frontend/menu_table.h"

namespace tabi {

TMenu TitleMenu();

// The menu of a scene (empty for a scene without one).
TMenu MenuOf(std::int32_t scene);

}  // namespace tabi
