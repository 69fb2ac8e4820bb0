// What the play picture's pieces keep to: a block opaque under its keyed
// crack, the wall only when one is chosen, and which layer lies on top in the
// play and the serve frame. Where each piece lands is in the scenes' golden
// pictures (tests/app/golden_scenes_test.cpp).
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tabi {
namespace {

using test::Background;
using test::PlayRender;

TEST_F(PlayRender, BlocksAreOpaqueAndCracksKeyed) {
  PunchKeyHoles();
  Settings.Shadow = false;
  const TSurface& b = G.BlockSheet;
  // PunchKeyHoles put a hole here too, since 121 = 4 * 30 + 1 and 81 = 4 * 20 + 1. Without
  // restoring it, block and crack would both hold the key at this spot and the check at (57, 57)
  // could not tell them apart.
  G.BlockSheet.Row(81)[121] = test::Code(121, 81);  // a pixel of the block under a hole of the crack
  Block(2, 2, 0, 3, ShapeWideLeft, 1);
  Block(3, 2, 0, 3, ShapeWideRight, 1);
  Block(5, 5, 5, 0, ShapeSingle, 2);
  // One hit left with Flash running: struck but not broken, so the flash picture takes the place
  // of the block.
  Block(7, 7, 1, 0, ShapeSingle, 1).Flash = 2;
  DrawBlocks(R());
  EXPECT_TRUE(Copied(b, 32, 32, G.Sprites.BlockRects[0][3][BlockPictureWide], false));
  EXPECT_TRUE(Copied(b, 72, 72, TRect{128, 168, 136, 176}, false));
  EXPECT_EQ(At(57, 57), test::Code(121, 81));  // the block shows through the crack's key
  // Two pixels into the crack of kind 5 at two hits, whose picture starts at sheet (104, 200).
  EXPECT_EQ(At(58, 56), test::Code(106, 200));
  // A wide right half shows its own crack.
  ClearBack();
  Block(2, 2, 5, 0, ShapeWideLeft, 1);
  Block(3, 2, 5, 0, ShapeWideRight, 1);
  DrawBlocks(R());
  // The right half starts at x 40 and its crack at sheet x 112, as one hit is left. Two pixels in,
  // screen 42 shows sheet 114.
  EXPECT_EQ(At(42, 32), test::Code(114, 200));
}

TEST_F(PlayRender, WallOnlyWhenABackwallIsChosen) {
  const std::uint16_t blue = G.WallSurface.ReadPixel(0, 0);
  Settings.BackWall = 0;
  DrawWall(R());
  EXPECT_EQ(ChangedBox().Right, 0);
  Settings.BackWall = 1;
  DrawWall(R());
  // The wall fills the 24 block columns, 16 + 24 * 8 = 208, and reaches down to the bottom of the
  // screen.
  EXPECT_EQ(ChangedBox(), (TRect{16, 16, 208, 240}));
  EXPECT_EQ(At(16, 16), blue);  // copied without its key
}

// Each object is placed where two layers meet, and the same state is drawn through both entry
// points. A layer moved in either of them changes which picture wins at these places.
TEST_F(PlayRender, PlayPutsBallsOnTopServePutsTheFrameHudAndEffects) {
  Settings.Shadow = false;
  Settings.AfterBroken = 1;
  Playfield.Balls[0] = TBall{900, 10000, 0, 0};   // over the left side of the frame
  Playfield.Balls[1] = TBall{23000, 900, 0, 0};   // over the first HUD label
  Playfield.Balls[2] = TBall{10000, 8000, 0, 0};  // under a score pop-up
  // Pop-up digits end at 8 * (10 + 3) = 104 and stand at row 8 * (9 + 1) = 80. The single 5 is 4
  // pixels wide, so it covers x 100 to 103, on top of ball 2.
  Playfield.ScorePopups[0] = TScorePopup{5, 10, 9, 30};
  Playfield.Beams[0] = TPoint{150, 150};
  const auto& balls = G.Sprites.BallRects;
  DrawPlayScreen(R());
  EXPECT_TRUE(Shows(9, 100, balls[0]));
  EXPECT_TRUE(Shows(230, 9, balls[1]));
  EXPECT_TRUE(Shows(100, 80, balls[1]));
  EXPECT_TRUE(Shows(150, 150, TRect{40, 40, 42, 48}));
  ClearBack();
  DrawServeScreen(R());
  // The frame side starts at y 16 from sheet row 56, so at y 96 it shows row 136.
  EXPECT_TRUE(Shows(8, 96, TRect{192, 136, 200, 144}));  // the frame side over ball 0
  EXPECT_TRUE(Shows(228, 8, TRect{0, 80, 48, 88}));
  EXPECT_TRUE(Shows(100, 80, G.Sprites.SmallDigitRects[5]));
  EXPECT_NE(At(150, 150), test::Code(40, 40));  // no beams while serving
}

}  // namespace
}  // namespace tabi
