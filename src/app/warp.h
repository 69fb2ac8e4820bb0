// --warp: straight from start-up into a game of a theme, as the menus would
// start it.
#pragma once

#include <string>

#include "app/game.h"

namespace tabi {

// Starts a game of the theme (its file name without ".bt2"): with a stage
// (1-based) a Stage Select game on it, as the stage select's start item
// would; with stage 0 a Normal Game from the first stage, as choosing the
// theme in Normal Game mode would. False with a message when the theme is
// not in the catalogue, was left out as damaged (saying why), cannot be
// loaded, or has no such stage.
bool WarpTo(TGame& game, const std::string& themeName, std::int32_t stage, std::string& error);

}  // namespace tabi
