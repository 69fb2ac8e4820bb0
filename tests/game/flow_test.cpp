// The flow's rules: the bonus count, a lost ball, the extra ball, what a game
// hands to the records, the cells' motion and the curves of the pictures.
#include "game/flow.h"

#include "fixture.h"

namespace tabi::test {
namespace {

// A call without a confirm takes 500 off the bonus and returns whether any is left. At 0 it still
// subtracts, leaving -500, but adds nothing to the score. A confirm moves the whole rest at once,
// so 3000 takes the score from 1000 to 4000, and returns false.
TEST(FlowRules, BonusIsPaidFiveHundredAFrameAndAConfirmPaysTheRest) {
  struct Case {
    std::int32_t Bonus;
    bool Confirm;
    std::int32_t WantScore, WantBonus;
    bool WantMore;
  };
  for (const Case c :
       {Case{3000, false, 1500, 2500, true}, Case{500, false, 1500, 0, false}, Case{0, false, 1000, -500, false},
        Case{3000, true, 4000, 0, false}, Case{500, true, 1500, 0, false}}) {
    TSession s;
    s.Score = 1000;
    s.TimeBonus = c.Bonus;
    EXPECT_EQ(PayTimeBonus(s, c.Confirm), c.WantMore) << c.Bonus << c.Confirm;
    EXPECT_EQ(s.Score, c.WantScore) << c.Bonus << c.Confirm;
    EXPECT_EQ(s.TimeBonus, c.WantBonus) << c.Bonus << c.Confirm;
  }
  TSession s;
  s.TimeBonus = 3000;
  // Starts at 1 because the call that returns false pays as well: 3000 takes five calls returning
  // true and a sixth that ends the loop.
  std::int32_t frames = 1;
  while (PayTimeBonus(s, false)) ++frames;
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(s.Score, 3000);
}

// With none in reserve the answer is false and Rest stays at 0 instead of going negative.
TEST(FlowRules, LosingTheMainBall) {
  TSession s;
  s.Rest = 1;
  EXPECT_TRUE(LoseMainBall(s));
  EXPECT_EQ(s.Rest, 0);
  EXPECT_FALSE(LoseMainBall(s));
  EXPECT_EQ(s.Rest, 0);
}

// A gauge of 10 buys a ball and is emptied. With five balls already in reserve nothing is bought
// and the full gauge is kept for a later clear.
TEST(FlowRules, ExtraBallFromAFullGaugeUpToFive) {
  struct Case {
    std::int32_t Rest, Gauge;
    bool Want;
    std::int32_t WantRest, WantGauge;
  };
  for (const Case c : {Case{4, 10, true, 5, 0}, Case{5, 10, false, 5, 10}, Case{0, 9, false, 0, 9}}) {
    TSession s;
    s.Rest = c.Rest;
    s.LifeGauge = c.Gauge;
    EXPECT_EQ(ExtraBallAtClear(s), c.Want);
    EXPECT_EQ(s.Rest, c.WantRest);
    EXPECT_EQ(s.LifeGauge, c.WantGauge);
  }
}

// Ranks count from 0, the top row, and the result is true as soon as one table takes the game.
// NormalResult builds the single row that every table placing it receives.
TEST(FlowRules, ANormalGameInTwoTablesHandsTheSameRowToBoth) {
  TRecordBook book = DefaultRecordBook();
  TSession s;
  s.Score = 5000;         // above every default score
  s.PlayTime = 70000000;  // slower than every row; not cleared anyway
  s.Broken = 7;           // NormalBroken's defaults all broke 1
  s.Stage = 4;
  EXPECT_TRUE(RankNormalGame(s, book));
  EXPECT_EQ(s.ScoreRank, 0);
  EXPECT_EQ(s.TimeRank, RecordNotPlaced);
  EXPECT_EQ(s.BrokenRank, 0);
  const TNormalRecord row = NormalResult(s);
  EXPECT_EQ(row.Score, 5000);
  EXPECT_EQ(row.Time, 70000000);
  EXPECT_EQ(row.Broken, 7);
  EXPECT_EQ(row.Stage, 4);

  // Only a cleared theme (Stage 16) enters the time table.
  s.PlayTime = 1000;
  s.Stage = ClearedStage;
  EXPECT_TRUE(RankNormalGame(s, book));
  EXPECT_EQ(s.TimeRank, 0);

  // Nothing beaten: not placed anywhere.
  s = TSession{};
  s.Stage = 2;
  EXPECT_FALSE(RankNormalGame(s, book));
  EXPECT_EQ(s.ScoreRank, RecordNotPlaced);
  EXPECT_EQ(s.BrokenRank, RecordNotPlaced);
}

// A higher score or a shorter time is a record, each judged on its own against the row of the
// session's stage, here 3.
TEST(FlowRules, AStageSelectGameFlagsOnlyTheRecordItBeat) {
  TRecordBook book = DefaultRecordBook();
  book.StageScore[3].Score = 9000;
  book.StageTime[3].Time = 20000;
  struct Case {
    std::int32_t Score, Time;
    bool WantScore, WantTime;
  };
  for (const Case c : {Case{8000, 10000, false, true}, Case{9500, 30000, true, false}, Case{9500, 10000, true, true},
                       Case{100, 90000, false, false}}) {
    TSession s;
    s.Stage = 3;
    s.Score = c.Score;
    s.PlayTime = c.Time;
    MarkStageRecords(s, book);
    EXPECT_EQ(s.NewScoreRecord, c.WantScore) << c.Score << " " << c.Time;
    EXPECT_EQ(s.NewTimeRecord, c.WantTime) << c.Score << " " << c.Time;
  }
}

TEST(FlowRules, CellsScatterInRangeWithTwoCellBlocksWhole) {
  TPlayfield p;
  // Only the upper or left half of a two-cell block draws a velocity of its own; the other half
  // must match it, or the block would tear apart as the cells fly.
  p.Cells(4, 0).Shape = ShapeTallTop;
  p.Cells(4, 1).Shape = ShapeTallBottom;
  p.Cells(22, 9).Shape = ShapeWideLeft;
  p.Cells(23, 9).Shape = ShapeWideRight;
  TRandom random;
  random.Seed(7);
  GiveCellVelocities(p, random, 4);
  // Shows that the limit itself can be drawn; a range that stopped at 3 would pass the bounds
  // checks alone.
  bool reachedEdge = false;
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = p.Cells(x, y);
      ASSERT_TRUE(c.VX != 0 || c.VY != 0);
      ASSERT_LE(std::abs(c.VX), 4);
      ASSERT_LE(std::abs(c.VY), 4);
      reachedEdge = reachedEdge || std::abs(c.VX) == 4;
    }
  EXPECT_TRUE(reachedEdge);
  EXPECT_EQ(p.Cells(4, 1).VX, p.Cells(4, 0).VX);
  EXPECT_EQ(p.Cells(4, 1).VY, p.Cells(4, 0).VY);
  EXPECT_EQ(p.Cells(23, 9).VX, p.Cells(22, 9).VX);
  EXPECT_EQ(p.Cells(23, 9).VY, p.Cells(22, 9).VY);
  EXPECT_EQ(p.Cells(-1, 0).VX, 0);  // the walls stay
}

TEST(FlowRules, PictureCurves) {
  // The scatter's picture rises 30 pixels, then falls out of the picture.
  EXPECT_EQ(ScatterPictureY(0), 74);
  // The offset is a tenth of the squared frame minus 3.5 times the frame, rounded to nearest:
  // -30.6 becomes -31, where truncation would give -30. The top lies between frames 17 and 18, so
  // both give the same row.
  EXPECT_EQ(ScatterPictureY(17), 74 - 31);  // 28.9 - 59.5 = -30.6
  EXPECT_EQ(ScatterPictureY(18), 74 - 31);  // 32.4 - 63 = -30.6
  EXPECT_GT(ScatterPictureY(63), 240);
  // The bar drops from the miss's thirtieth frame and fades out by its forty-sixth.
  EXPECT_EQ(MissBarDrop(30), 0);
  // The drops fit 0.07 times the square of the frames since 30: 10 frames give 7 and 15 give
  // 15.75, rounded to 16.
  EXPECT_EQ(MissBarDrop(40), 7);   // 7
  EXPECT_EQ(MissBarDrop(45), 16);  // 15.75
  EXPECT_EQ(MissBarAlpha(30), 255);
  // The alpha loses 16 a frame: 255 - 15 * 16 = 15. The next step would be -1, so it is held at 0,
  // also long afterwards.
  EXPECT_EQ(MissBarAlpha(45), 15);
  EXPECT_EQ(MissBarAlpha(46), 0);
  EXPECT_EQ(MissBarAlpha(74), 0);
}

}  // namespace
}  // namespace tabi::test
