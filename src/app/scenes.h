// The scene dispatch: one frame function per scene value.
#pragma once

#include "app/game.h"

namespace tabi {

// Runs the frame function of the current scene; a value without a screen
// (8, or anything outside the table) draws nothing over the background.
void RunScene(TGame& game);

}  // namespace tabi
