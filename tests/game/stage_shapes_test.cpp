// Stage setup of damaged two-cell blocks (the whole ones, turned over too, are
// in setup_test).
#include "game/setup.h"

#include "fixture.h"
#include "game/hits.h"

namespace tabi::test {
namespace {

using SetupTest = GameFixture;

TEST_F(SetupTest, HalfWithoutItsPartnerBecomesASingleBlock) {
  Block(3, 3, 0, 0, ShapeTallBottom);  // nothing above
  Block(23, 5, 0, 0, ShapeWideLeft);   // its partner would be the wall
  Block(10, 0, 0, 0, ShapeTallTop);    // the cell below is of another shape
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
