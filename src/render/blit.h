// Sprite copies clipped exactly like TSurface::CopyRect, made fast for the
// many small rectangles of a frame.
#pragma once

#include "platform/surface.h"

namespace tabi {

// Copies source's rect to (x, y) of target, clipped to both; keyed skips the source's key.
void Blit(TSurface& target, std::int32_t x, std::int32_t y, const TSurface& source, TRect rect, bool keyed);

}  // namespace tabi
