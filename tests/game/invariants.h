// The invariants of play that every soak checks after every frame.
#pragma once

#include <string>

#include "game/playfield.h"

namespace tabi::test {

inline std::int32_t StandingBlocks(const TPlayfield& p) {
  std::int32_t n = 0;
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = p.Cells(x, y);
      const bool counts = c.Kind != KindEmpty && !(c.Kind == 9 && c.Variant < 5) &&
                          (c.Shape == ShapeSingle || c.Shape == ShapeTallTop || c.Shape == ShapeWideLeft);
      if (counts && c.Hits > 0) ++n;
    }
  return n;
}

// Every invariant of a frame; the first broken one is returned as text.
inline std::string BrokenInvariant(const TPlayfield& p) {
  for (std::int32_t i = 0; i < BallCount; ++i) {
    const TBall& b = p.Balls[i];
    if (b.Parked()) continue;
    // The centre inside the area's columns. Below the area (where the side
    // walls end under the bar) a ball may drift sideways until it is lost.
    // In a top corner the ceiling turns a ball and the side wall's placement
    // then traces its path back up to 4 pixels into the top wall, for that
    // frame only: the ball's top edge stays below pixel 12.
    const bool below = b.Y + 300 >= 20800;
    if ((!below && (b.X + 300 < 1600 || b.X + 300 > 20800)) || b.Y < 1200)
      return "ball " + std::to_string(i) + " at " + std::to_string(b.X) + "," + std::to_string(b.Y);
  }
  if (p.BarX - p.BarSize * 800 < 1600 || p.BarX + p.BarSize * 800 + 800 > 20800)
    return "bar at " + std::to_string(p.BarX);
  if (p.BlocksLeft != StandingBlocks(p))
    return "BlocksLeft " + std::to_string(p.BlocksLeft) + " of " + std::to_string(StandingBlocks(p));
  // DrawNum may shrink during a game (the options screen), so the effect rings
  // are held to their arrays.
  if (p.NextSpark < 0 || p.NextSpark >= SparkCount || p.NextPopup < 0 || p.NextPopup >= PopupCount)
    return "effect rings";
  if (p.NextBeam < 0 || p.NextBeam >= BeamCount || p.NextToken < 0 || p.NextToken >= TokenCount) return "shot rings";
  if (p.SelectedItem < 0 || p.SelectedItem >= ItemSlots) return "selected item";
  if (p.BallPower < 1 || p.BallPower > 6 || p.BarSize < 2 || p.BarSize > 11) return "item effects";
  return {};
}

}  // namespace tabi::test
