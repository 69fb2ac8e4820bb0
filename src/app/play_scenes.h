// The serve and play screens: the rules of a frame, the picture, and what
// follows a miss, a clear or a pause.
#pragma once

#include "app/game.h"

namespace tabi {

void SceneServeFrame(TGame& game);
void ScenePlayFrame(TGame& game);

// The player's input of this frame as the rules read it.
TPlayInput ReadPlayInput(TGame& game);

}  // namespace tabi
