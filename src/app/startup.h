// From the program's entry to the first frame of the title, and back out.
#pragma once

#include "app/game.h"

namespace tabi {

// The three steps keep the names of the window's events they once were.

// When the window is created: checks that the data files are there
// (StartupFailed and a warning when one is missing).
void FormCreate(TGame& game);
// When the display is first ready ("DDDD1" is the display), in this order:
// reads the settings, checks the full-screen mode, sets the display mode,
// loads the pictures and the sounds, places the picture, clamps the
// settings, resets the game state, prepares the player's directories, finds
// the themes and starts the title with its music.
// Returns false when start-up failed; the program then ends in order.
bool DDDD1Init(TGame& game, platform::TFormEvents& form);
// When the window goes away: releases the cursor and saves the settings
// (unless a watched demo brought its own).
void FormDestroy(TGame& game, platform::TFormEvents& form);

}  // namespace tabi
