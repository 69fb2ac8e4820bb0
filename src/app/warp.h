// --warp: straight from start-up into a stage of a theme, as a Normal Game.
#pragma once

#include <string>

#include "app/game.h"

namespace tabi {

// Loads the theme (its file name without ".bt2"), its records and the stage
// (1-based), and puts the ball on the bar. False with a message when the
// theme is not in the catalogue or cannot be loaded.
bool WarpTo(TGame& game, const std::string& themeName, std::int32_t stage, std::string& error);

}  // namespace tabi
