// The collision rounds of one ball against the cells.
#include "game/collision.h"

#include <cstdlib>

#include "game/hits.h"
#include "game/setup.h"

namespace tabi {

namespace {

struct TFaces {
  bool Left = false, Right = false, Top = false, Bottom = false;
  std::int32_t HitX = 0, HitY = 0;
};

bool Solid(const TPlayfield& p, std::int32_t x, std::int32_t y) { return p.Cells(x, y).Hits >= 1; }

// The cell whose centre is within 700 of the ball's centre on both axes: in
// the lowest such row, the leftmost; a cell in the last hit's row or column
// never qualifies.
bool FindCell(const TPlayfield& p, const TBall& b, TPoint now, TPoint last, TPoint& found) {
  const std::int32_t left = std::max(b.X / CellSize - 2, TCellGrid::MinX);
  const std::int32_t right = std::min(b.X / CellSize, TCellGrid::MaxX);
  const std::int32_t top = std::max(b.Y / CellSize - 2, TCellGrid::MinY);
  const std::int32_t bottom = std::min(b.Y / CellSize, TCellGrid::MaxY);
  bool any = false;
  for (std::int32_t y = top; y <= bottom; ++y) {
    for (std::int32_t x = left; x <= right; ++x) {
      if (p.Cells(x, y).Hits <= 0) continue;
      if (std::abs(now.X - (CellSize * x + CellCentre0)) >= TouchReach ||
          std::abs(now.Y - (CellSize * y + CellCentre0)) >= TouchReach)
        continue;
      if (x == last.X || y == last.Y) continue;
      found = TPoint{x, y};
      any = true;
      break;
    }
  }
  return any;
}

// Finds the face of the cell that the centre's path crossed. A face whose
// neighbour is solid lies inside a wall of blocks: the walk moves on to the
// neighbour instead.
TFaces WalkFaces(const TPlayfield& p, TPoint& cell, TPoint now, TPoint before) {
  TFaces f;
  // Each step moves one cell against the motion, and a path shorter than a
  // cell crosses at most one face line per axis, so the walk is short; the
  // bound only guards against a velocity above the limits.
  for (std::int32_t guard = 0; guard < 64; ++guard) {
    f = TFaces{};
    bool stepped = false;
    const std::int32_t x = cell.X, y = cell.Y;
    // The faces the ball's centre meets: the cell's edges pushed out by the radius.
    const std::int32_t right = CellSize * x + CellCentre0 + TouchReach;
    const std::int32_t left = CellSize * x + CellCentre0 - TouchReach;
    const std::int32_t top = CellSize * y + CellCentre0 - TouchReach;
    const std::int32_t bottom = CellSize * y + CellCentre0 + TouchReach;
    if (before.X != now.X && now.X < right && right <= before.X) {
      if (x == TCellGrid::MaxX || !Solid(p, x + 1, y)) {
        f.Right = true;
        f.HitX = right;
      } else {
        ++cell.X;
        stepped = true;
      }
    }
    if (!stepped && !f.Right && before.X != now.X && before.X <= left && left < now.X) {
      if (x == TCellGrid::MinX || !Solid(p, x - 1, y)) {
        f.Left = true;
        f.HitX = left;
      } else {
        --cell.X;
        stepped = true;
      }
    }
    if (!stepped && before.Y != now.Y && before.Y <= top && top < now.Y) {
      if (y == TCellGrid::MinY || !Solid(p, x, y - 1)) {
        f.Top = true;
        f.HitY = top;
      } else {
        --cell.Y;
        stepped = true;
      }
    }
    if (!stepped && !f.Top && before.Y != now.Y && now.Y < bottom && bottom <= before.Y) {
      if (y == TCellGrid::MaxY || !Solid(p, x, y + 1)) {
        f.Bottom = true;
        f.HitY = bottom;
      } else {
        ++cell.Y;
        stepped = true;
      }
    }
    if (!stepped) break;
  }
  return f;
}

// Where the centre's path crosses the line at `at` of the other axis.
std::int32_t Cross(std::int32_t nowA, std::int32_t beforeA, std::int32_t nowB, std::int32_t beforeB, std::int32_t at) {
  const long double slope = static_cast<long double>(beforeA - nowA) / static_cast<long double>(beforeB - nowB);
  return RoundNearest(static_cast<long double>(nowA) + slope * static_cast<long double>(at - nowB));
}

// Puts the ball 10 centipixels outside the crossed face, where its path met it.
// Intended: after the ceiling has turned a ball in a top corner, the path is
// traced back from above the ceiling, so a side wall can leave the ball up to
// 4 pixels over the top wall for that one frame.
void PlaceOutside(TBall& b, const TFaces& f, TPoint now, TPoint before, bool& turnVX, bool& turnVY) {
  if (f.Top || f.Bottom) {
    b.Y = f.HitY - (f.Top ? 310 : 290);
    b.X = Cross(now.X, before.X, now.Y, before.Y, f.HitY) - 300;
    turnVY = true;
  }
  if (f.Left || f.Right) {
    b.X = f.HitX - (f.Left ? 310 : 290);
    b.Y = Cross(now.Y, before.Y, now.X, before.X, f.HitX) - 300;
    turnVX = true;
  }
}

}  // namespace

bool ResolveBallCollisions(TRuleContext& ctx, std::int32_t ballIndex) {
  TPlayfield& p = ctx.Playfield;
  TBall& b = p.Balls[ballIndex];
  bool overkill = false, turnVX = false, turnVY = false;
  TPoint last{-2, -2};
  for (std::int32_t rounds = 1;; ++rounds) {
    // The original ends the program here; the ball just stops resolving.
    if (rounds >= MaxCollisionRounds) return true;
    const TPoint now{b.X + 300, b.Y + 300};
    const TPoint before{now.X - b.VX, now.Y - b.VY};
    TPoint cell;
    if (!FindCell(p, b, now, last, cell)) break;
    const TFaces faces = WalkFaces(p, cell, now, before);
    PlaceOutside(b, faces, now, before, turnVX, turnVY);
    HitCell(ctx, cell.X, cell.Y, p.BallPower, SourceBall, b.VX, b.VY, CentiToPixel(b.X) - 13, CentiToPixel(b.Y) - 14);
    if (p.Cells(cell.X, cell.Y).Hits < 0) overkill = true;
    last = cell;
  }
  // A ball that overkilled a block flies on through it.
  if (!overkill) {
    if (turnVY) b.VY = -b.VY;
    if (turnVX) b.VX = -b.VX;
  }
  return false;
}

}  // namespace tabi
