// Scoring, combo, tokens, bombs and their chains, the cell and effect timers.
#include "game/hits.h"

#include "fixture.h"

namespace tabi::test {
namespace {

using HitsTest = GameFixture;

// The nth block of a combo pays 50 plus 100 for each one broken before it, so the fifteenth pays
// 50 + 14 * 100 = 1450. No effect timers run between the hits, so the combo cannot expire.
TEST_F(HitsTest, ComboAddsAHundredPerBlockAndTheFifteenthDropsAToken) {
  for (std::int32_t x = 0; x < 16; ++x) Block(x, 4, 2, 7);
  SetUpStage();
  std::vector<std::int32_t> points;
  for (std::int32_t x = 0; x < 16; ++x) {
    const std::int32_t before = Session.Score;
    HitCell(Ctx, x, 4, 1, SourceBall, 0, 0, 0, 0);
    points.push_back(Session.Score - before);
  }
  EXPECT_EQ(points[0], 50);
  EXPECT_EQ(points[1], 150);
  EXPECT_EQ(points[14], 1450);
  EXPECT_EQ(Session.MaxHit, 16);
  // The token starts at the pixel corner of the broken block: cells are 8 pixels wide and the grid
  // begins at pixel 16. The sixteenth break must not drop a second one, so record 1 stays idle.
  EXPECT_EQ(Playfield.Tokens[0], (TPoint{8 * 14 + 16, 8 * 4 + 16}));
  EXPECT_EQ(Playfield.NextToken, 1);
  EXPECT_EQ(Playfield.Tokens[1].Y, IdleY);
  EXPECT_EQ(Playfield.ScorePopups[14].Value, 1450);
}

TEST_F(HitsTest, ComboEndsSixtyFramesAfterTheLastBreak) {
  Block(0, 0, 0, 7);
  SetUpStage();
  HitCell(Ctx, 0, 0, 1, SourceBall, 0, 0, 0, 0);
  // The frame of the break runs its effect timers too: a block broken in any
  // of the next 59 frames continues the combo.
  for (int frame = 0; frame < 59; ++frame) EffectTimers(Playfield, Settings);
  // After 59 passes the combo still stands; the sixtieth clears it.
  EXPECT_EQ(Playfield.Combo, 1);
  EffectTimers(Playfield, Settings);
  EXPECT_EQ(Playfield.Combo, 0);
  EXPECT_EQ(Playfield.ComboTimer, 0);
}

// Each test breaks a bomb with HitCell and then steps only the cell timers, so nothing but fuses
// and flashes changes the field between checks.
class BombTest : public GameFixture {
 protected:
  // A bomb at (10, 10) in a 5 x 5 field of 2-hit blocks.
  void Field(std::int32_t bombKind, std::int32_t bombVariant = 7) {
    for (std::int32_t x = 8; x <= 12; ++x)
      for (std::int32_t y = 8; y <= 12; ++y) Block(x, y, 3, 7);
    // Overwrites the middle block of the field, and must come before SetUpStage, which copies the
    // stage into the grid.
    Block(10, 10, bombKind, bombVariant);
    SetUpStage();
  }
  // Frame 0: the ball breaks the bomb; the cell timers of that frame follow.
  void RunFrames(std::int32_t frames) {
    for (std::int32_t f = 0; f < frames; ++f) CellTimers(Ctx);
  }
};

// A fuse counts up by one in each pass of the cell timers and goes off at 15. Neighbours start at
// 5 and need ten passes, frames 0 to 9; diagonals start at 1 and need fourteen, frames 0 to 13.
TEST_F(BombTest, NeighboursBlowNineAndDiagonalsThirteenFramesLater) {
  Field(7);
  HitCell(Ctx, 10, 10, 1, SourceBall, 0, -400, 0, 0);
  EXPECT_EQ(Cell(11, 10).Fuse, 5);
  EXPECT_EQ(Cell(11, 11).Fuse, 1);
  EXPECT_EQ(Cell(11, 10).Blast, 5);
  RunFrames(9);  // frames 0..8
  EXPECT_EQ(Cell(11, 10).Hits, 2);
  RunFrames(1);  // frame 9
  // The blast of 5 is taken off the 2 hits, leaving -3.
  for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) EXPECT_EQ(Cell(x, y).Hits, -3);
  EXPECT_EQ(Cell(11, 11).Hits, 2);
  RunFrames(3);  // frames 10..12
  EXPECT_EQ(Cell(11, 11).Hits, 2);
  RunFrames(1);  // frame 13
  for (auto [x, y] : {std::pair{9, 9}, {11, 9}, {9, 11}, {11, 11}}) EXPECT_EQ(Cell(x, y).Hits, -3);
  // A plain block does not pass the blast on, so the outer ring is untouched. Broken counts the
  // bomb and its eight neighbours.
  EXPECT_EQ(Cell(12, 10).Hits, 2);
  EXPECT_EQ(Session.Broken, 9);
  EXPECT_EQ(Playfield.Sparks[1].Style, 0);
}

TEST_F(BombTest, KindEightDealsOneDamage) {
  Field(8);
  HitCell(Ctx, 10, 10, 1, SourceBall, 0, -400, 0, 0);
  // Fourteen passes reach the diagonals too. Each block loses one of its 2 hits and survives, and
  // its fuse and blast must be cleared or it would go off again.
  RunFrames(14);
  for (std::int32_t x = 9; x <= 11; ++x)
    for (std::int32_t y = 9; y <= 11; ++y) {
      if (x != 10 || y != 10) {
        EXPECT_EQ(Cell(x, y).Hits, 1) << x << "," << y;
      }
    }
  EXPECT_EQ(Cell(9, 9).Fuse, 0);
  EXPECT_EQ(Cell(9, 9).Blast, 0);
}

TEST_F(BombTest, ABlastThatBreaksABombSetsOffTheNextRing) {
  Block(10, 10, 7, 7);
  Block(11, 10, 7, 7);
  Block(12, 10, 3, 7);
  SetUpStage();
  HitCell(Ctx, 10, 10, 1, SourceBall, 0, -400, 0, 0);
  RunFrames(10);  // the second bomb goes at frame 9 and arms (12, 10) in the same pass
  EXPECT_LE(Cell(11, 10).Hits, 0);
  // The second bomb arms this cell with 5, and the same pass then reaches it and counts it to 6.
  // Nine more passes bring it to 15 in frame 18.
  EXPECT_EQ(Cell(12, 10).Fuse, 6);
  RunFrames(8);  // frames 10..17
  EXPECT_EQ(Cell(12, 10).Hits, 2);
  RunFrames(1);  // frame 18
  EXPECT_EQ(Cell(12, 10).Hits, -3);
  EXPECT_EQ(Playfield.BlocksLeft, 0);
}

TEST_F(BombTest, BlockBrokenMeanwhileNeverTakesItsBlast) {
  Field(7);
  HitCell(Ctx, 10, 10, 1, SourceBall, 0, -400, 0, 0);
  // The ball takes both hits before the fuse runs out. The blast must then neither push Hits below
  // 0 nor count the block twice, so only the other three neighbours add to Broken.
  HitCell(Ctx, 11, 10, 2, SourceBall, 0, 0, 0, 0);
  const std::int32_t broken = Session.Broken;
  RunFrames(10);
  EXPECT_EQ(Cell(11, 10).Hits, 0);
  EXPECT_EQ(Session.Broken, broken + 3);
}

// A bomb of low variant adds 30 frames to an effect that is running, up to 700: 690 ends at 700,
// not 720. A timer at 0 stays 0, so no effect is started, and variant 7 adds nothing.
TEST_F(BombTest, LowVariantBombLengthensRunningItemEffects) {
  struct Case {
    std::int32_t variant, before, after;
  };
  for (const Case c : {Case{2, 100, 130}, Case{2, 690, 700}, Case{2, 0, 0}, Case{7, 100, 100}}) {
    Stage = {};
    Field(7, c.variant);
    Playfield.ItemTimer[ItemBeam] = c.before;
    HitCell(Ctx, 10, 10, 1, SourceBall, 0, -400, 0, 0);
    EXPECT_EQ(Playfield.ItemTimer[ItemBeam], c.after) << c.variant << " " << c.before;
  }
}

TEST_F(BombTest, TallBombArmsBothHalvesAreas) {
  Block(10, 10, 7, 7, ShapeTallTop);
  Block(10, 11, 7, 7, ShapeTallBottom);
  for (auto [x, y] : {std::pair{10, 9}, {10, 12}, {9, 10}, {11, 11}, {9, 12}}) Block(x, y, 3, 7);
  SetUpStage();
  HitCell(Ctx, 10, 11, 1, SourceBall, 0, -400, 0, 0);
  EXPECT_EQ(Cell(10, 9).Fuse, 5);
  EXPECT_EQ(Cell(10, 12).Fuse, 5);
  // This cell is beside the upper half but diagonal to the lower one. The shorter delay of a
  // direct neighbour wins, as it does for (11, 11) the other way round; (9, 12) is only ever
  // diagonal and gets 1.
  EXPECT_EQ(Cell(9, 10).Fuse, 5);
  EXPECT_EQ(Cell(11, 11).Fuse, 5);
  EXPECT_EQ(Cell(9, 12).Fuse, 1);
  EXPECT_EQ(Cell(10, 9).Blast, 5);  // each area is armed once
}

TEST_F(HitsTest, WallHitFlashesAndBouncesButNeverLosesHits) {
  HitCell(Ctx, -1, 5, 3, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Cell(-1, 5).Hits, WallHits);
  EXPECT_EQ(Cell(-1, 5).Flash, 1);
  // The sound's position is the pixel column of the cell, 8 * -1 + 16 = 8 for the left wall.
  EXPECT_EQ(Sound.Played, (std::vector<TPlayedSound>{{SoundHansyav, 8}}));
}

// The hit itself sets Flash to 1, so the five passes up to 6 complete the six frames; the next
// pass clears it and it stays 0.
TEST_F(HitsTest, FlashRunsSixFrames) {
  Block(2, 2, 3, 7);
  SetUpStage();
  HitCell(Ctx, 2, 2, 1, SourceBall, 0, 0, 0, 0);
  std::vector<std::int32_t> flash;
  for (int f = 0; f < 7; ++f) {
    CellTimers(Ctx);
    flash.push_back(Cell(2, 2).Flash);
  }
  EXPECT_EQ(flash, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 0, 0}));
}

TEST_F(HitsTest, RingsUseTheFirstDrawNumPlusOneRecords) {
  Settings.DrawNum = 2;
  for (int i = 0; i < 4; ++i) AddScorePopup(Playfield, Settings, 100 + i, i, 0);
  // With DrawNum 2 the ring has records 0 to 2, so the fourth popup overwrites the first and the
  // next goes to record 1.
  EXPECT_EQ(Playfield.ScorePopups[0].Value, 103);
  EXPECT_EQ(Playfield.NextPopup, 1);
  for (int i = 0; i < 4; ++i) AddSpark(Ctx, i, 0, 0, 0, 2);
  EXPECT_EQ(Playfield.Sparks[0].X, 3);
  EXPECT_EQ(Playfield.NextSpark, 1);
  // Both cursors stand at 1, now outside the shrunken ring, and must come back to 0.
  Settings.DrawNum = -4;  // record 0 alone
  AddSpark(Ctx, 9, 0, 0, 0, 2);
  AddScorePopup(Playfield, Settings, 5, 0, 0);
  EXPECT_EQ(Playfield.NextSpark, 0);
  EXPECT_EQ(Playfield.NextPopup, 0);
}

TEST_F(HitsTest, SparkSpeedIsLimitedTo800) {
  // A push of (5000, -5000) is about 7071 long and is cut to 800. The later (300, 400) is 500
  // long, under the limit, and keeps its length in all four fragments.
  AddSpark(Ctx, 0, 0, 5000, -5000, 1);
  const TSpark& spark = Playfield.Sparks[0];
  for (int k = 0; k < 4; ++k) {
    const double length = std::hypot(spark.VX[k], spark.VY[k]);
    EXPECT_NEAR(length, 800.0, 1.0);
  }
  AddSpark(Ctx, 0, 0, 300, 400, 1);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(std::hypot(Playfield.Sparks[1].VX[k], Playfield.Sparks[1].VY[k]), 500.0, 1.0);
}

}  // namespace
}  // namespace tabi::test
