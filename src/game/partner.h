// The partner rule of two-cell blocks: the halves sit side by side (or one
// above the other) with matching shapes, inside the 24 x 24 area.
#pragma once

#include <cstdint>

#include "game/playfield.h"

namespace tabi {

// True when the cell at (x, y) is half of a two-cell block whose other half is
// in place; (px, py) is then that half. False for single cells and orphans.
inline bool PartnerOf(const TPlayfield& p, std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
  std::int32_t want = ShapeSingle;
  px = x;
  py = y;
  switch (p.Cells(x, y).Shape) {
    case ShapeTallTop:
      py = y + 1;
      want = ShapeTallBottom;
      break;
    case ShapeTallBottom:
      py = y - 1;
      want = ShapeTallTop;
      break;
    case ShapeWideLeft:
      px = x + 1;
      want = ShapeWideRight;
      break;
    case ShapeWideRight:
      px = x - 1;
      want = ShapeWideLeft;
      break;
    default: return false;
  }
  return px >= 0 && px < GridColumns && py >= 0 && py < GridRows && p.Cells(px, py).Shape == want;
}

// True when the cell is not half of a two-cell block, or its partner is there.
inline bool IsWhole(const TPlayfield& p, std::int32_t x, std::int32_t y) {
  const std::int32_t shape = p.Cells(x, y).Shape;
  if (shape != ShapeTallTop && shape != ShapeTallBottom && shape != ShapeWideLeft && shape != ShapeWideRight)
    return true;
  std::int32_t px = 0, py = 0;
  return PartnerOf(p, x, y, px, py);
}

}  // namespace tabi
