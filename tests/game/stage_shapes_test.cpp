// Stage setup of two-cell blocks, whole and damaged.
#include "game/setup.h"

#include "fixture.h"
#include "game/hits.h"

namespace tabi::test {
namespace {

using SetupTest = GameFixture;

TEST_F(SetupTest, TwoCellBlocksCountOnceAndSurviveReversal) {
  Block(5, 3, 1, 0, ShapeWideLeft);
  Block(6, 3, 1, 0, ShapeWideRight);
  Block(8, 3, 2, 0, ShapeTallTop);
  Block(8, 4, 2, 0, ShapeTallBottom);
  Session.Reverse = true;
  SetUpStage();
  EXPECT_EQ(Playfield.BlocksLeft, 2);
  EXPECT_EQ(Cell(8, 19).Shape, ShapeTallTop);
  EXPECT_EQ(Cell(8, 20).Shape, ShapeTallBottom);
  EXPECT_EQ(Cell(6, 20).Shape, ShapeWideRight);
}

TEST_F(SetupTest, HalfWithoutItsPartnerBecomesASingleBlock) {
  Block(3, 3, 0, 0, ShapeTallBottom);   // nothing above
  Block(23, 5, 0, 0, ShapeWideLeft);    // its partner would be the wall
  Block(10, 0, 0, 0, ShapeTallTop);     // the cell below is of another shape
  Block(10, 1, 0, 0, ShapeWideLeft);
  SetUpStage();
  EXPECT_EQ(Cell(3, 3).Shape, ShapeSingle);
  EXPECT_EQ(Cell(23, 5).Shape, ShapeSingle);
  EXPECT_EQ(Cell(10, 0).Shape, ShapeSingle);
  EXPECT_EQ(Cell(10, 1).Shape, ShapeSingle);
  EXPECT_EQ(Playfield.BlocksLeft, 4);
  HitCell(Ctx, 23, 5, 1, SourceBall, 0, 0, 0, 0);
  EXPECT_EQ(Cell(24, 5).Hits, WallHits);
  EXPECT_EQ(Playfield.BlocksLeft, 3);
}

}  // namespace
}  // namespace tabi::test
