// StageSetup, NewGame and the time bonus on small stages.
#include <gtest/gtest.h>

#include <array>

#include "game/setup.h"

namespace tabi {
namespace {

// Builds small layouts by hand and turns them into a playfield with StageSetup. Every test starts
// from InitGameState, and the layout begins with all cells empty, so a test places just the blocks
// it is about. The tests at the end of the file that need no layout do without this fixture and
// make their own session or playfield.
struct StageFixture : ::testing::Test {
  TPlayfield p;
  TSession s;
  TStageLayout stage{};
  void SetUp() override { InitGameState(p, s); }
  // Writes one raw cell, column first, without checking it. Both halves of a two-cell block must
  // be put separately, and values out of range pass through on purpose.
  void Put(int x, int y, int kind, int variant, int shape = ShapeSingle) { stage[x][y] = {kind, variant, shape}; }
};

TEST_F(StageFixture, CountsTwoCellBlocksOnceAndSkipsUnbreakableKind9) {
  Put(5, 3, 0, 0, ShapeWideLeft);
  Put(6, 3, 0, 0, ShapeWideRight);
  Put(2, 7, 3, 1, ShapeTallTop);
  Put(2, 8, 3, 1, ShapeTallBottom);
  Put(0, 0, 9, 2);  // must not be broken to clear
  Put(1, 0, 9, 7);  // counts, 3 hits
  Put(9, 9, 6, 4);
  StageSetup(p, s, stage);
  // The wide block and the tall block count once each, the kind 9 with variant 7 and the kind 6
  // add two more, which makes 4. The kind 9 with variant 2 has 20 hits but is left out.
  EXPECT_EQ(p.BlocksLeft, 4);
  EXPECT_EQ(s.StageBlocks, 4);
  EXPECT_EQ(p.Cells(0, 0).Hits, 20);
  EXPECT_EQ(p.Cells(1, 0).Hits, 3);
  EXPECT_EQ(p.Cells(9, 9).Hits, 4);
  EXPECT_EQ(p.Cells(5, 3).Hits, 1);
  EXPECT_EQ(p.Cells(4, 4).Hits, -1);
}

TEST_F(StageFixture, OnlyLowKind9LeavesNothingToBreak) {
  // The remainder keeps the variants between 0 and 4, all of them in the class that need not be
  // broken.
  for (int x = 0; x < 24; ++x) Put(x, 0, 9, x % 5);
  StageSetup(p, s, stage);
  EXPECT_EQ(p.BlocksLeft, 0);
}

TEST_F(StageFixture, FrameHasWallsAndTwoEmptyRows) {
  StageSetup(p, s, stage);
  // The walls form a frame that is open at the bottom: one row on top, one column on each side,
  // and below the layout's 24 rows two empty ones that let the ball fall out.
  for (int x = -1; x <= 24; ++x) EXPECT_EQ(p.Cells(x, -1).Kind, KindWall);
  for (int y = 0; y <= 25; ++y) {
    EXPECT_EQ(p.Cells(-1, y).Hits, WallHits);
    EXPECT_EQ(p.Cells(24, y).Kind, KindWall);
  }
  for (int y = 24; y <= 25; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(p.Cells(x, y).Kind, KindEmpty) << x << "," << y;
  EXPECT_EQ(p.Cells(24, 25).X, 16 + 8 * 24);
  EXPECT_EQ(p.Cells(3, -1).Y, 8);
}

TEST_F(StageFixture, ReverseReadsUpsideDownAndSwapsTallHalves) {
  // Turned over, the rows swap and so must the halves, or the block would
  // read bottom half first.
  Put(4, 10, 5, 6, ShapeTallTop);
  Put(4, 11, 5, 6, ShapeTallBottom);
  Put(7, 0, 1, 3, ShapeWideLeft);
  Put(8, 0, 1, 3, ShapeWideRight);
  s.Reverse = true;
  StageSetup(p, s, stage);
  // Row y becomes 23 - y, so the bottom half from row 11 lands in row 12 and has to become the top
  // half there.
  EXPECT_EQ(p.Cells(4, 12).Shape, ShapeTallTop);
  EXPECT_EQ(p.Cells(4, 13).Shape, ShapeTallBottom);
  EXPECT_EQ(p.Cells(4, 12).Variant, 6);
  // Columns are not mirrored, so the wide block keeps its left and right halves in place.
  EXPECT_EQ(p.Cells(7, 23).Shape, ShapeWideLeft);
  EXPECT_EQ(p.Cells(8, 23).Shape, ShapeWideRight);
  EXPECT_EQ(p.BlocksLeft, 2);
}

TEST_F(StageFixture, DataAStageShouldNotHoldBecomesEmpty) {
  // Kind 12 and, in the next line, variant 11 are beyond the known ranges. Either one is enough to
  // make the cell empty and keep it out of the count.
  Put(0, 0, 12, 0);
  Put(1, 0, 9, 11);
  StageSetup(p, s, stage);
  EXPECT_EQ(p.Cells(0, 0).Kind, KindEmpty);
  EXPECT_EQ(p.Cells(1, 0).Hits, -1);
  EXPECT_EQ(p.BlocksLeft, 0);
}

TEST_F(StageFixture, KeepClockCarriesTheStageClockOverOnce) {
  Put(0, 0, 0, 0);
  s.PlayTime = 50000;
  s.StageStartTime = 20000;
  s.KeepClock = true;
  // NewGame must leave the flag set, because StageSetup still needs it to keep the old start time.
  // StageSetup then clears it, so the following stage starts its clock at the current 50000 and
  // the next new game returns to 0.
  NewGame(p, s);
  EXPECT_EQ(s.PlayTime, 50000);
  StageSetup(p, s, stage);
  EXPECT_EQ(s.StageStartTime, 20000);
  EXPECT_FALSE(s.KeepClock);
  StageSetup(p, s, stage);
  EXPECT_EQ(s.StageStartTime, 50000);
  NewGame(p, s);
  EXPECT_EQ(s.PlayTime, 0);
}

TEST(TimeBonus, LosesFiveHundredPerWholeSecond) {
  struct Case {
    std::int32_t blocks, elapsed, bonus;
  };
  for (const Case c :
       {Case{40, 119900, 500}, Case{40, 120000, 0}, Case{40, 130000, 0}, Case{2, 0, 3000}, Case{0, 0, 0}}) {
    TSession s;
    s.StageBlocks = c.blocks;
    // A start other than 0 shows that the time is counted from the start of the stage and not of
    // the game.
    s.StageStartTime = 1000;
    s.PlayTime = 1000 + c.elapsed;
    EXPECT_EQ(ComputeTimeBonus(s), c.bonus) << c.blocks << " " << c.elapsed;
  }
}

TEST(PlayClock, FiftyMillisecondsEveryThreeFrames) {
  TSession s;
  for (int i = 0; i < 6; ++i) AdvancePlayClock(s);
  EXPECT_EQ(s.PlayTime, 100);
  EXPECT_EQ(s.ClockPhase, 0);
  AdvancePlayClock(s);
  // Clock steps are whole milliseconds, so a third of 50 cannot be added evenly. The first frame
  // of a new group adds 16, and the phase makes up the rest by the third.
  EXPECT_EQ(s.PlayTime, 116);
}

TEST(ResetMovingObjects, BallOnTheBarAndExtrasParked) {
  TPlayfield p;
  TSession s;
  InitGameState(p, s);
  p.Balls[3] = TBall{500, 600, 7, 8};
  p.BarSize = 6;
  ResetMovingObjects(p);
  EXPECT_EQ(p.Balls[0].X, 11100);
  EXPECT_EQ(p.Balls[0].Y, 21400);
  EXPECT_TRUE(p.Balls[3].Parked());
  // The trail is filled with the new position in pixels, so no streak remains from where the ball
  // was lost.
  EXPECT_EQ(p.BallTrails[0][2], (TPoint{111, 214}));
  EXPECT_EQ(p.BarTrail[0], (TPoint{110, 220}));
  EXPECT_EQ(p.BarSize, 6);  // items survive a miss
  EXPECT_EQ(p.Tokens[38].Y, IdleY);
}

TEST(InitGameState, EveryCellStartsEmptyAtRestWithNoShape) {
  TPlayfield p;
  TSession s;
  // Every field gets a different value that is not its initial one, so a field that the reset
  // forgets shows up.
  p.Cells(3, 4) = TCell{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  InitGameState(p, s);
  // The range covers the border cells too, not just those a stage can fill.
  for (std::int32_t x = TCellGrid::MinX; x <= TCellGrid::MaxX; ++x) {
    for (std::int32_t y = TCellGrid::MinY; y <= TCellGrid::MaxY; ++y) {
      const TCell& c = p.Cells(x, y);
      EXPECT_EQ((std::array{c.Kind, c.Variant, c.Shape, c.Hits}), (std::array{-1, -1, -1, -1})) << x << "," << y;
      EXPECT_EQ((std::array{c.X, c.Y, c.VX, c.VY, c.Fuse, c.Flash, c.Blast}),
                (std::array{16 + 8 * x, 16 + 8 * y, 0, 0, 0, 0, 0}))
          << x << "," << y;
    }
  }
}

TEST(CentiToPixel, RoundsHalfToEven) {
  // 2.5 goes to 2 and 3.5 to 4, both to the even neighbour. Rounding halves up would give 3 for
  // the first and -1 for -1.5.
  EXPECT_EQ(CentiToPixel(250), 2);
  EXPECT_EQ(CentiToPixel(350), 4);
  EXPECT_EQ(CentiToPixel(-150), -2);
  EXPECT_EQ(CentiToPixel(149), 1);
}

}  // namespace
}  // namespace tabi
