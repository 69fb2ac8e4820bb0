// Opening and leaving the options screen (SceneOptions).
#pragma once

#include "frontend/screen.h"

namespace tabi {

// The options screen on its first page (Control). The caller plays its own
// sound, sets Session.Mode (ModeTitle from the title) and the music.
void OpenOptions(TScreen& screen);

// Back to the title with its music (Session.Mode ModeTitle) or to the pause
// menu, "backv.wav", and block.ini written (unless a demo is watched).
void LeaveOptions(TScreen& screen);

}  // namespace tabi
