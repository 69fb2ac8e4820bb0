// The window's icon, drawn from the loaded sheets by the same recipe as the
// desktop icons of an installed game.
#pragma once

#include "platform/surface.h"
#include "render/graphics.h"

namespace tabi {

// A 32 x 32 picture of the game (blocks, a ball, the bar); the sheets must be loaded.
TSurface DrawGameIcon(const TGraphics& g);

}  // namespace tabi
