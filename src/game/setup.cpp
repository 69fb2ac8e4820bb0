// Start-up state, NewGame, ResetMovingObjects and StageSetup.
#include "game/setup.h"

#include <cmath>

#include "game/partner.h"

namespace tabi {

// Builds and resets the playfield and session, and keeps the stage clock and the time bonus that
// depends on it. InitGameState gives every cell a position and an empty state, NewGame resets
// score, lives and items, ResetMovingObjects puts the ball and bar back, and StageSetup fills the
// grid from a layout. KeepClock links two of them: NewGame leaves the clock alone while it is set,
// and StageSetup uses it once and clears it.
std::int32_t StartingHits(std::int32_t kind, std::int32_t variant) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8: return 1;
    case 3:
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 9:
      if (variant >= 0 && variant <= 4) return 20;
      if (variant >= 5 && variant <= 9) return variant - 4;
      return -1;
    case KindWall: return WallHits;
    default: return -1;
  }
}

namespace {

void RestCell(TCell& c, std::int32_t x, std::int32_t y) {
  c.X = 16 + 8 * x;
  c.Y = 16 + 8 * y;
  c.Fuse = c.Flash = c.Blast = 0;
}

void SetFrameCell(TCell& c, std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t hits) {
  RestCell(c, x, y);
  c.Kind = kind;
  c.Variant = -1;
  c.Shape = ShapeSingle;
  c.Hits = hits;
}

// A half without its partner (damaged stage data) becomes a single block, so
// that it counts as one block to break and its hits never spill into a
// neighbour.
void SingleOrphanHalves(TPlayfield& p) {
  // All verdicts are collected before any Shape changes, so that turning one half into a single
  // block cannot affect the check of a neighbour.
  std::array<std::array<bool, GridRows>, GridColumns> orphan{};
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) orphan[x][y] = !IsWhole(p, x, y);
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y)
      if (orphan[x][y]) p.Cells(x, y).Shape = ShapeSingle;
}

}  // namespace

TStageLayout StageLayoutOf(const TTheme& theme, std::int32_t stage) {
  TStageLayout layout{};
  // A stage number out of range gives a layout of empty cells, which sets up as a stage with no
  // blocks to break.
  if (stage < 0 || stage >= StageCount) return layout;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TStageCell c = StageCellAt(theme, stage, x, y, false);
      layout[x][y] = TLayoutCell{c.Kind, c.Variant, c.Shape};
    }
  }
  return layout;
}

void InitGameState(TPlayfield& p, TSession& s) {
  p = TPlayfield{};
  for (std::int32_t x = TCellGrid::MinX; x <= TCellGrid::MaxX; ++x) {
    for (std::int32_t y = TCellGrid::MinY; y <= TCellGrid::MaxY; ++y) {
      TCell& c = p.Cells(x, y);
      c = TCell{};
      c.Shape = -1;  // no block, so no half of one either, until a stage is set up
      RestCell(c, x, y);
    }
  }
  for (auto& b : p.Beams) b = TPoint{0, IdleY};
  for (auto& t : p.Tokens) t = TPoint{0, IdleY};
  for (auto& m : p.BeamMuzzles) m = TPoint{0, IdleY};
  p.BoostKind = -1;
  p.BallPower = 1;
  p.BeamInterval = 25;
  s = TSession{};
  s.Mode = ModeTitle;
  s.ScoreRank = s.TimeRank = s.BrokenRank = 1;
}

void NewGame(TPlayfield& p, TSession& s) {
  s.Score = 0;
  s.Broken = 0;
  s.Rest = 3;
  // With KeepClock set, play time runs on across the new game. The flag stays set here because
  // StageSetup still has to read it.
  if (!s.KeepClock) {
    s.PlayTime = 0;
    s.StageStartTime = 0;
    s.ClockPhase = 0;
  }
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    p.ItemStock[i] = 1;
    p.ItemProgress[i] = 0;
    p.ItemTimer[i] = 0;
  }
  s.LifeGauge = 0;
  s.TokenChain = 0;
  p.BallPower = 1;
  p.BoostLevel = 0;
  p.BeamInterval = 25;
  p.SelectedItem = 0;
  p.BarSize = 2;
}

void ResetMovingObjects(TPlayfield& p) {
  for (auto& popup : p.ScorePopups) popup.Age = 0;
  for (auto& spark : p.Sparks) spark.Age = 0;
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) p.Cells(x, y).Flash = 0;
  p.Combo = 0;
  p.ComboTimer = 0;
  p.ItemGotFlash = 0;
  p.ItemSelectFlash = 0;
  p.BeamCooldown = 0;
  p.BoostFlash = 0;
  p.BoostKind = -1;

  p.Balls[0] = TBall{11100, 21400, 0, 0};
  // Both coordinates must match the parked position exactly, since Parked() compares them and
  // there is no separate flag for a free ball.
  for (std::int32_t i = 1; i < BallCount; ++i) p.Balls[i] = TBall{ParkedBallX, ParkedBallY, 0, 0};
  // Every trail point starts at its ball's own position, so no trail leads back to where the ball
  // was before the reset.
  for (std::int32_t i = 0; i < BallCount; ++i) p.BallTrails[i].fill(PixelOf(p.Balls[i].X, p.Balls[i].Y));

  for (auto& b : p.Beams) b = TPoint{0, IdleY};
  p.NextBeam = 0;
  for (auto& t : p.Tokens) t = TPoint{0, IdleY};
  p.NextToken = 0;
  for (auto& m : p.BeamMuzzles) m = TPoint{0, IdleY};
  p.MuzzleFlash = 0;

  p.BarX = 11000;
  p.BarY = 22000;
  p.BarVelocity = 0;
  p.BarTrail.fill(PixelOf(p.BarX, p.BarY));
  p.BarVelocityHistory.fill(0);
  p.BarVelocityMean = 0;
}

void StageSetup(TPlayfield& p, TSession& s, const TStageLayout& stage) {
  p.BlocksLeft = 0;
  s.MaxHit = 0;
  for (std::int32_t x = -1; x <= 24; ++x) SetFrameCell(p.Cells(x, -1), x, -1, KindWall, WallHits);
  for (std::int32_t y = 0; y <= 25; ++y) {
    SetFrameCell(p.Cells(-1, y), -1, y, KindWall, WallHits);
    SetFrameCell(p.Cells(24, y), 24, y, KindWall, WallHits);
  }
  // Rows 24 and 25 stay empty between the side walls, leaving the bottom open for balls to fall
  // through.
  for (std::int32_t y = 24; y <= 25; ++y)
    for (std::int32_t x = 0; x < GridColumns; ++x) SetFrameCell(p.Cells(x, y), x, y, KindEmpty, -1);

  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      // Reversing flips rows only: row 0 takes stored row 23, and columns keep their places.
      const TLayoutCell& from = s.Reverse ? stage[x][GridRows - 1 - y] : stage[x][y];
      TCell& c = p.Cells(x, y);
      c.Kind = from.Kind;
      c.Variant = from.Variant;
      c.Shape = from.Shape;
      // Data a stage file should not hold (an unknown kind, a kind-9 cell
      // without a strength) becomes empty space rather than an unbreakable
      // block that would keep the stage from ever clearing.
      if (c.Kind < KindEmpty || c.Kind > 9 || (c.Kind == 9 && (c.Variant < 0 || c.Variant > 9))) {
        c.Kind = KindEmpty;
        c.Variant = -1;
        c.Shape = ShapeSingle;
      }
      // After the flip the upper half of a tall block lies below its partner, so the two tall
      // shapes swap. Wide halves stay side by side and need no change.
      if (s.Reverse && c.Shape == ShapeTallTop) {
        c.Shape = ShapeTallBottom;
      } else if (s.Reverse && c.Shape == ShapeTallBottom) {
        c.Shape = ShapeTallTop;
      }
    }
  }
  // Runs once the whole grid is copied and flipped, because a half can only be judged with its
  // neighbours in place, and before the count below, which relies on the corrected shapes.
  SingleOrphanHalves(p);
  for (std::int32_t y = 0; y < GridRows; ++y) {
    for (std::int32_t x = 0; x < GridColumns; ++x) {
      TCell& c = p.Cells(x, y);
      RestCell(c, x, y);
      c.Hits = StartingHits(c.Kind, c.Variant);
      // A two-cell block counts once, through its top or left half. Kind 9 with variant 0 to 4
      // gets 20 hits but is not counted, so the stage can be cleared with such blocks still
      // standing.
      const bool counts = MustBeBroken(c.Kind, c.Variant) &&
                          (c.Shape == ShapeSingle || c.Shape == ShapeTallTop || c.Shape == ShapeWideLeft);
      if (counts) ++p.BlocksLeft;
    }
  }
  // With KeepClock set, the earlier start time stays, so time already spent still lowers the
  // bonus.
  if (!s.KeepClock) s.StageStartTime = s.PlayTime;
  s.KeepClock = false;
  s.StageBlocks = p.BlocksLeft;
  s.TimeBonus = ComputeTimeBonus(s);
}

std::int32_t ComputeTimeBonus(const TSession& s) {
  // Each block is worth three seconds, and each whole second left is worth 500 points. With 40
  // blocks and 30500 ms gone, (120 - 30) * 500 gives 45000; from 120 seconds on the bonus is 0.
  const std::int32_t bonus = (s.StageBlocks * 3 - (s.PlayTime - s.StageStartTime) / 1000) * 500;
  return bonus < 0 ? 0 : bonus;
}

void AdvancePlayClock(TSession& s) {
  // Phases 0, 1 and 2 add 16, 17 and 17 ms, so three frames make exactly 50 ms and sixty make 1000
  // without rounding drift.
  s.PlayTime += s.ClockPhase == 0 ? 16 : 17;
  s.ClockPhase = s.ClockPhase >= 2 ? 0 : s.ClockPhase + 1;
}

}  // namespace tabi
