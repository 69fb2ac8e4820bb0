// Ball–block collision rounds: faces, corners, rows of blocks, walls, overkill,
// two-cell blocks and the round limit.
#include "game/collision.h"

#include "fixture.h"
#include "game/hits.h"

namespace tabi::test {
namespace {

using CollisionTest = GameFixture;

TEST_F(CollisionTest, CornerHitTurnsBothSpeedsAndTheLeftRulePlacesTheBall) {
  Block(10, 10, 3);
  SetUpStage();
  BallAt(9500, 10500, 400, -400);  // came from (9100, 10900): crosses the bottom and left face lines
  EXPECT_FALSE(ResolveBallCollisions(Ctx, 0));
  EXPECT_EQ(Ball().X, 9300 - 310);
  EXPECT_EQ(Ball().Y, 10400);
  EXPECT_EQ(Ball().VX, -400);
  EXPECT_EQ(Ball().VY, 400);
  EXPECT_EQ(Cell(10, 10).Hits, 1);
  EXPECT_EQ(Cell(10, 10).Flash, 1);
  EXPECT_EQ(Sound.Played, (std::vector<TPlayedSound>{{SoundHansyav, 96}}));
}

TEST_F(CollisionTest, RowHitFromBelowNeverCountsTheFaceBetweenBlocks) {
  for (std::int32_t x = 8; x <= 12; ++x) Block(x, 10, 3);
  SetUpStage();
  // Moving up and left under the seam of (9, 10) and (10, 10): (9, 10) is
  // found first, its right face lies against a solid block, so the walk moves
  // to (10, 10) and finds its open bottom face.
  BallAt(9850, 10500, -300, -400);
  ResolveBallCollisions(Ctx, 0);
  EXPECT_EQ(Cell(9, 10).Hits, 2);
  EXPECT_EQ(Cell(10, 10).Hits, 1);
  EXPECT_EQ(Ball().VX, -300);
  EXPECT_EQ(Ball().VY, 400);
  EXPECT_EQ(Ball().Y, 10700 - 290);
  EXPECT_EQ(Ball().X, 10000 - 300);
}

TEST_F(CollisionTest, SideWallsAndTopWallKeepTheBallIn) {
  struct Case {
    std::int32_t cx, cy, vx, vy, x, y, turnedVX, turnedVY;
  };
  for (const Case c : {Case{1850, 10000, -400, 0, 1610, 9700, 400, 0}, Case{20550, 10000, 400, 0, 20190, 9700, -400, 0},
                       Case{10000, 1850, 0, -300, 9700, 1610, 0, 300}}) {
    BallAt(c.cx, c.cy, c.vx, c.vy);
    Sound.Played.clear();
    ResolveBallCollisions(Ctx, 0);
    EXPECT_EQ(Ball().X, c.x) << c.cx;
    EXPECT_EQ(Ball().Y, c.y) << c.cx;
    EXPECT_EQ(Ball().VX, c.turnedVX) << c.cx;
    EXPECT_EQ(Ball().VY, c.turnedVY) << c.cx;
    EXPECT_EQ(Sound.Count(SoundHansyav), 1);
  }
  EXPECT_EQ(Cell(-1, 10).Hits, WallHits);
  EXPECT_EQ(Cell(-1, 10).Flash, 1);
}

TEST_F(CollisionTest, OverkillFliesThroughAndAPlainBreakBounces) {
  struct Case {
    std::int32_t power, hits;
    TSound sound;
    std::int32_t style, vy;
  };
  for (const Case c : {Case{3, -2, SoundRedball2v, 1, -400}, Case{1, 0, SoundBreak2v, 2, 400}}) {
    Block(10, 10, 0);
    SetUpStage();
    Playfield.BallPower = c.power;
    Playfield.NextSpark = 0;
    BallAt(10000, 10500, 0, -400);
    Sound.Played.clear();
    ResolveBallCollisions(Ctx, 0);
    EXPECT_EQ(Cell(10, 10).Hits, c.hits);
    EXPECT_EQ(Sound.Played, (std::vector<TPlayedSound>{{c.sound, 96}}));
    EXPECT_EQ(Playfield.Sparks[0].Style, c.style);
    EXPECT_EQ(Ball().VY, c.vy);
    EXPECT_EQ(Playfield.BlocksLeft, 0);
  }
}

TEST_F(CollisionTest, TallBlockSharesItsHitsAndScoresOnItsUpperHalf) {
  Block(5, 6, 3, 7, ShapeTallTop);
  Block(5, 7, 3, 7, ShapeTallBottom);
  SetUpStage();
  EXPECT_EQ(Playfield.BlocksLeft, 1);
  BallAt(6000, 8100, 0, -400);  // under the lower half
  ResolveBallCollisions(Ctx, 0);
  EXPECT_EQ(Cell(5, 6).Hits, 1);
  EXPECT_EQ(Cell(5, 7).Hits, 1);
  EXPECT_EQ(Cell(5, 6).Flash, 1);
  BallAt(6000, 8100, 0, -400);
  ResolveBallCollisions(Ctx, 0);
  EXPECT_EQ(Cell(5, 6).Hits, 0);
  EXPECT_EQ(Cell(5, 7).Hits, 0);
  EXPECT_EQ(Playfield.BlocksLeft, 0);
  EXPECT_EQ(Session.Broken, 1);
  EXPECT_EQ(Session.Score, 150);
  EXPECT_EQ(Playfield.ScorePopups[0].CellX, 5);
  EXPECT_EQ(Playfield.ScorePopups[0].CellY, 6);
}

TEST_F(CollisionTest, WideBlockScoresOnItsRightHalf) {
  Block(5, 6, 1, 0, ShapeWideLeft);
  Block(6, 6, 1, 0, ShapeWideRight);
  SetUpStage();
  HitCell(Ctx, 5, 6, 1, SourceBall, 0, -400, 50, 50);
  EXPECT_EQ(Cell(6, 6).Hits, 0);
  EXPECT_EQ(Playfield.ScorePopups[0].CellX, 6);
  EXPECT_EQ(Playfield.BlocksLeft, 0);
}

TEST_F(CollisionTest, KindNineBlocks) {
  Block(3, 3, 9, 2);
  Block(4, 3, 9, 7);
  SetUpStage();
  EXPECT_EQ(Playfield.BlocksLeft, 1);  // only the high variant has to be broken
  EXPECT_EQ(Cell(3, 3).Hits, 20);
  EXPECT_EQ(Cell(4, 3).Hits, 3);
  for (int i = 0; i < 19; ++i) HitCell(Ctx, 3, 3, 1, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Session.Broken, 0);
  Playfield.Combo = 2;
  HitCell(Ctx, 3, 3, 1, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Session.Broken, 1);
  EXPECT_EQ(Session.Score, 700);
  EXPECT_EQ(Playfield.BlocksLeft, 1);
  HitCell(Ctx, 4, 3, 3, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Playfield.BlocksLeft, 0);
}

TEST_F(CollisionTest, HundredthRoundEndsTheResolutionAndTheGameGoesOn) {
  SetUpStage();
  // Two unbreakable cells touching the ball diagonally: each round may take
  // the one the last round did not, so the search never runs dry.
  for (auto [x, y] : {std::pair{10, 10}, std::pair{11, 11}}) {
    Cell(x, y).Kind = KindWall;
    Cell(x, y).Hits = WallHits;
  }
  BallAt(10400, 10400, 1, 1);
  EXPECT_TRUE(ResolveBallCollisions(Ctx, 0));
  EXPECT_EQ(Sound.Count(SoundHansyav), MaxCollisionRounds - 1);
  EXPECT_EQ(Ball().VX, 1);
  EXPECT_EQ(Ball().VY, 1);
}

}  // namespace
}  // namespace tabi::test
