// The game's own pointer in the menus, moved by the mouse or the arrow keys.
#pragma once

#include "app/game.h"

namespace tabi {

// Called first in every frame of the menu scenes.
void UpdatePointer(TGame& game);

}  // namespace tabi
