// From the program's entry to the first frame of the title, and back out.
#pragma once

#include "app/game.h"

namespace tabi {

// Checks the data files (StartupFailed and a warning when one is missing).
void FormCreate(TGame& game);
// Settings, display mode, surfaces, sheets, sounds, themes, title music.
// Returns false when start-up failed; the program then ends in order.
bool DDDD1Init(TGame& game, platform::TFormEvents& form);
// Releases the cursor and saves the settings.
void FormDestroy(TGame& game, platform::TFormEvents& form);

}  // namespace tabi
