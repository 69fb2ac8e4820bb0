// --warp: straight from start-up into a game of a theme, as the menus would
// start it.
#pragma once

#include <string>

#include "app/game.h"

namespace tabi {

// Starts a game of the theme (its file name without ".bt2") through
// StartGame, as the menus do: with a stage (1-based) a Stage Select game on
// it, with stage 0 a Normal Game from the first stage. Only the names are its
// own: false with a message when the theme is not in the catalogue, was left
// out as damaged (saying why), cannot be
// loaded, or has no such stage.
bool WarpTo(TGame& game, const std::string& themeName, std::int32_t stage, std::string& error);

}  // namespace tabi
