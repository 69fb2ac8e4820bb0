// The playfield, HUD and effects by their pixels on coded sheets.
#include "render/play_render.h"

#include <cstring>
#include <vector>

#include "core/rounding.h"
#include "play_fixture.h"
#include "render/blit.h"

namespace tabi {
namespace {

using test::Background;
using test::Code;
using test::PlayRender;

// Cell (3, 4) lies at 16 + 8 * 3 = 40 and 16 + 8 * 4 = 48. The box and the pixel count together
// show that the 8 x 16 picture is all there is, with nothing extra from the bottom cell.
TEST_F(PlayRender, TallBlockDrawsOnceFromItsTopCell) {
  Settings.Shadow = false;
  Block(3, 4, 2, 5, ShapeTallTop, 1);
  TCell& bottom = Block(3, 5, 2, 5, ShapeTallBottom, 1);
  bottom.X += 40;  // a bottom cell drawn on its own would show here
  DrawBlocks(R());
  EXPECT_TRUE(Shows(40, 48, G.Sprites.BlockRects[2][5][BlockPictureTall]));
  std::int32_t n = 0;
  EXPECT_EQ(ChangedBox(&n), (TRect{40, 48, 48, 64}));
  EXPECT_EQ(n, 8 * 16);
}

// The cells still have a hit left, so this is the flash of a struck block, not the breaking one.
// Flash values 1, 2 and 3 all give the plain flash picture; the shape decides which rectangle it
// is and how large.
TEST_F(PlayRender, FlashesReplaceThePictureByShape) {
  Settings.Shadow = false;
  Block(0, 0, 1, 0, ShapeSingle, 1).Flash = 3;
  Block(2, 0, 1, 0, ShapeWideLeft, 1).Flash = 1;
  Block(3, 0, 1, 0, ShapeWideRight, 1).Flash = 1;
  Block(5, 0, 1, 0, ShapeTallTop, 1).Flash = 2;
  DrawBlocks(R());
  EXPECT_TRUE(Shows(16, 16, TRect{128, 168, 136, 176}));
  EXPECT_TRUE(Shows(32, 16, TRect{128, 160, 144, 168}));
  EXPECT_TRUE(Shows(56, 16, TRect{144, 160, 152, 176}));
}

TEST_F(PlayRender, CracksByKindAndStrength) {
  Settings.Shadow = false;
  struct TCase {
    std::int32_t Kind, Variant, Hits;
    bool Crack;
  };
  // Cracks start at a different strength for each kind: kind 5 shows none at 3 hits and one at 2,
  // kind 6 starts at 3. For kind 9 the variant matters as well: variant 7 cracks at 4 hits, while
  // variant 2 has no crack even at 3. Kinds 0 and 7 show none at their single hit.
  const TCase cases[] = {
      {3, 0, 2, false},  {3, 0, 1, true},  {4, 1, 1, true},  {5, 0, 3, false}, {5, 0, 2, true},
      {5, 0, 1, true},   {6, 0, 4, false}, {6, 0, 3, true},  {9, 7, 5, false}, {9, 7, 4, true},
      {9, 2, 20, false}, {9, 2, 3, false}, {0, 0, 1, false}, {7, 0, 1, false},
  };
  for (bool assist : {true, false}) {
    Settings.Assist = assist;
    for (const TCase& c : cases) {
      ClearBack();
      Block(6, 6, c.Kind, c.Variant, ShapeSingle, c.Hits);
      DrawBlocks(R());
      // The column follows the hits left and the row the kind: kind 6 at 3 hits gives (96, 208).
      // For cases without a crack the rectangle may be meaningless, such as x -40 at 20 hits, but
      // then the block picture is compared instead.
      const TRect crack = MakeRect(120 - 8 * c.Hits, 160 + 8 * c.Kind, 8, 8);
      const TRect picture = G.Sprites.BlockRects[c.Kind][c.Variant][BlockPictureSingle];
      EXPECT_TRUE(Shows(64, 64, assist && c.Crack ? crack : picture)) << c.Kind << "/" << c.Hits << " " << assist;
    }
  }
  // Kind 5 at two hits: the crack at x 104; a tall bottom cell gets its own crack.
  ClearBack();
  // The loop ended with Assist off, so it has to be switched on again before cracks can show.
  Settings.Assist = true;
  Block(6, 6, 5, 0, ShapeTallTop, 2);
  Block(6, 7, 5, 0, ShapeTallBottom, 2);
  DrawBlocks(R());
  EXPECT_TRUE(Shows(64, 64, MakeRect(104, 200, 8, 8)));
  EXPECT_TRUE(Shows(64, 72, MakeRect(104, 200, 8, 8)));
}

// A cracked block drawn in one pass is the picture with the crack drawn over
// it, the crack's key letting the picture through, inside the picture and cut
// at each of its edges (a cell flying in); blocks without a crack alike.
TEST_F(PlayRender, CrackedBlocksAreThePictureUnderTheCrack) {
  Settings.Shadow = false;
  Settings.Assist = true;
  PunchKeyHoles();
  const TPoint places[] = {{64, 64}, {312, 100}, {316, 100}, {100, 236}, {-4, 50}, {50, -3}};
  for (const std::int32_t hits : {1, 2}) {  // kind 4 shows a crack at one hit only
    for (const TPoint& at : places) {
      ClearBack();
      TCell& c = Block(6, 6, 4, 1, ShapeSingle, hits);
      c.X = at.X, c.Y = at.Y;
      const TRect picture = G.Sprites.BlockRects[4][1][BlockPictureSingle];
      DrawTile(G, G.BlockSheet, at.X, at.Y, picture);
      if (hits == 1) DrawSprite(G, G.BlockSheet, at.X, at.Y, MakeRect(112, 192, 8, 8));
      const std::vector<std::uint16_t> want = G.BackSurface.Pixels();
      ClearBack();
      DrawBlocks(R());
      EXPECT_EQ(G.BackSurface.Pixels(), want) << hits << " hits at " << at.X << "," << at.Y;
    }
  }
}

// With every cell filled, shadows can appear just where no block covers them: in the band along
// the frame and beyond the last column and row. A background pixel in the middle shows that
// covered cells are skipped.
TEST_F(PlayRender, BlockShadowsSkipCoveredCellsButNotTheEdges) {
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) Block(x, y, 0, 0, ShapeSingle, 1);
  Settings.VisualEffect = false;  // black shadows
  DrawBlockShadows(R());
  EXPECT_EQ(At(16, 16), 0);  // the frame's band
  EXPECT_EQ(At(19, 239), 0);
  EXPECT_EQ(At(100, 100), Background);  // inside the full area: no shadow
  // Column 23: the L right of and below the cell at x 200.
  EXPECT_EQ(At(208, 100), 0);
  // The last cell ends at x 208 and its shadow is 4 pixels wide, so 211 is the last dark column
  // and 212 is background again.
  EXPECT_EQ(At(211, 100), 0);
  EXPECT_EQ(At(212, 100), Background);
  EXPECT_EQ(At(100, 208), 0);  // row 23 casts below
  // Blended shadows halve the background; switched off there are none.
  ClearBack();
  Settings.VisualEffect = true;
  DrawBlockShadows(R());
  // Each channel of the white background is halved and rounded down: 31 becomes 15 and 63 becomes
  // 31, which packs to 0x7BEF.
  EXPECT_EQ(At(208, 100), 0x7BEF);
  ClearBack();
  Settings.Shadow = false;
  DrawBlockShadows(R());
  EXPECT_EQ(ChangedBox().Right, 0);
}

// The width is 16 * size + 8, so 184 for size 11. The bar is centred on pixel 100: its left end
// starts at 100 - 88 = 12 and its right end piece at 188.
TEST_F(PlayRender, BarSizeElevenSpans184Pixels) {
  PlaceBar(11);
  DrawBallsAndBar(R());
  EXPECT_EQ(RowSpan(220), 184);
  EXPECT_TRUE(Shows(12, 220, G.Sprites.BarRects[0]));
  EXPECT_TRUE(Shows(188, 220, G.Sprites.BarRects[2]));
  EXPECT_TRUE(Shows(100, 220, G.Sprites.BarRects[1]));
}

TEST_F(PlayRender, WideBarBlinksShortInItsLastFrames) {
  struct TCase {
    std::int32_t Timer, Span;
  };
  // A size 5 bar is 88 pixels wide and shows as a size 2 bar, 40 pixels, while it blinks. At 60 it
  // is still steady, and at 0 the timer is not running, so the bar keeps its real size. Below 60
  // wide and short phases alternate, ending on a short one.
  for (const TCase& c : {TCase{0, 88}, TCase{60, 88}, TCase{59, 88}, TCase{57, 40}, TCase{56, 40}, TCase{6, 88},
                         TCase{5, 40}, TCase{1, 40}}) {
    ClearBack();
    PlaceBar(5);
    Playfield.ItemTimer[ItemWideBar] = c.Timer;
    Settings.VisualEffect = false;
    DrawBallsAndBar(R());
    EXPECT_EQ(RowSpan(220), c.Span) << c.Timer;
    ClearBack();
    Settings.VisualEffect = true;
    DrawObjectShadows(R());
    // The shadow lies a few rows below the bar and has to blink in step with it, so it is measured
    // on row 225 against the same spans.
    EXPECT_EQ(RowSpan(225), c.Span) << "shadow " << c.Timer;
  }
}

// The left gun starts on the left edge of the bar, 84. The right one covers x 120 to 127, reaching
// past the bar's end at 124.
TEST_F(PlayRender, BeamGunsSitOnTheBarEnds) {
  PlaceBar(2);
  Playfield.ItemTimer[ItemBeam] = 61;
  TPlayRender r = R();
  r.View.SceneTimer = 1;
  DrawBallsAndBar(r);
  EXPECT_TRUE(Shows(84, 220, TRect{0, 36, 8, 40}));
  EXPECT_TRUE(Shows(120, 220, TRect{0, 40, 8, 44}));
}

TEST_F(PlayRender, GuideLineDrawsOneDashPerRowFromTheGenerator) {
  PlaceBar(2);
  Playfield.Balls[0] = TBall{5000, 20000, 0, 0};  // pixel (50, 200)
  Playfield.ItemTimer[ItemGuide] = 46;
  Settings.VisualEffect = false;
  Random.Seed(7);
  // Copied after seeding, so it yields the same numbers the drawing will take. The state check at
  // the end then catches a draw too many or too few, which would shift later random results.
  TRandom expect = Random;
  DrawBallsAndBar(R());
  const std::uint16_t magenta = G.BackSurface.ColorOf(0, 255, 0, 255);
  for (std::int32_t y = 206; y <= 220; ++y) {
    // The dash is two pixels wide and starts at one of three columns, so it stays within x 51 to
    // 54 below the ball at x 50. Rows 206 to 220 make 15 draws.
    const std::int32_t x = 51 + expect.Below(3);
    EXPECT_EQ(At(x, y), magenta) << y;
    EXPECT_EQ(At(x + 1, y), magenta) << y;
  }
  EXPECT_TRUE(Shows(50, 200, G.Sprites.BallRects[5]));  // the guide picture over the ball
  EXPECT_EQ(Random.State(), expect.State());            // one draw per row, down to the bar's row
}

TEST_F(PlayRender, PowerTrailsAreBlendedUnderTheBall) {
  Playfield.Balls[0] = TBall{5000, 10000, 0, 0};
  Playfield.BallTrails[0] = {TPoint{50, 100}, TPoint{60, 100}, TPoint{70, 100}};
  Playfield.ItemTimer[ItemPower] = 46;
  // On black, the added trail picture is all that remains, so the expected pixel can be worked out
  // from the sheet alone.
  G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  DrawBallsAndBar(R());
  EXPECT_TRUE(Shows(50, 100, G.Sprites.BallRects[3]));
  // The oldest trail point with picture 8, added at full weight to black.
  const TRect eight = G.Sprites.BallRects[8];
  const std::uint32_t word =
      Code(eight.Left, eight.Top) | (static_cast<std::uint32_t>(Code(eight.Left + 1, eight.Top)) << 16);
  // Two 16-bit pixels are handled in one word. The shift halves each channel, and the mask removes
  // the bits that slid into the neighbouring channel or pixel.
  const std::uint32_t r = ((word >> 1) & 0x7BEF7BEF);
  // Picks out the carry bit of each channel, which the next line uses to limit an overflowing sum.
  // The mask is the exact complement of the one above, so here it is 0: one picture on black
  // cannot overflow. What remains is the sheet pixel with the lowest bit of each channel cleared.
  const std::uint32_t c = r & 0x84108410;
  EXPECT_EQ(At(70, 100), static_cast<std::uint16_t>((r | (c - (c >> 4))) << 1));
}

TEST_F(PlayRender, LifeGaugeBlinksAgainstTheNoticeOrNothing) {
  Session.Mode = ModeTitle;
  Session.LifeGauge = 10;
  struct TCase {
    std::int32_t Timer, Rest;
    bool Fill, Notice;
  };
  // With Rest 3 the full gauge takes turns with the notice: frame 0 shows the notice, frame 4 the
  // fill. With Rest 5 the off phase, here frame 1, shows neither.
  for (const TCase& c : {TCase{0, 3, false, true}, TCase{4, 3, true, false}, TCase{1, 5, false, false}}) {
    ClearBack();
    Session.Rest = c.Rest;
    TPlayRender r = R();
    r.View.SceneTimer = c.Timer;
    DrawHud(r);
    EXPECT_EQ(Shows(252, 80, TRect{88, 96, 128, 104}), c.Fill) << c.Timer;
    EXPECT_EQ(Shows(264, 72, TRect{96, 72, 128, 80}), c.Notice) << c.Timer;
  }
}

TEST_F(PlayRender, HudByMode) {
  Session.Mode = ModeStageSelect;
  Session.Stage = 4;
  TPlayRender r = R();
  r.View.StageTime = 0;
  r.View.StageScore = 1234;
  DrawHud(r);
  const auto glyph = [&](char ch) { return G.Sprites.GlyphRects[static_cast<unsigned char>(ch) - 32]; };
  // A time record of 0: 0'00"000 ending before column 38, row 7.
  const char* zero = "0'00\"000";
  // Eight characters from column 30 end in column 37. A record of 0 is printed in full, not left
  // blank.
  for (std::int32_t i = 0; i < 8; ++i) EXPECT_TRUE(Shows(8 * (30 + i), 56, glyph(zero[i]))) << i;
  EXPECT_TRUE(Shows(8 * 37, 32, glyph('4')));
  // Stages count from 0, so Stage 4 is shown as 5; in the same way LastStage 15 becomes "/16"
  // below.
  EXPECT_TRUE(Shows(8 * 37, 96, G.Sprites.TallDigitRects[5]));  // stage 5
  ClearBack();
  Session.Mode = ModeNormalGame;
  r.View.LastStage = 15;
  DrawHud(r);
  EXPECT_TRUE(Shows(8 * 34, 96, G.Sprites.TallDigitRects[5]));
  EXPECT_TRUE(Shows(8 * 35, 104, glyph('/')));
  EXPECT_TRUE(Shows(8 * 36, 104, glyph('1')));
  EXPECT_TRUE(Shows(8 * 37, 104, glyph('6')));
}

TEST_F(PlayRender, ScorePopupDigitsEndAtTheCellsRightEdge) {
  DrawScorePopup(G, 0, 5, 6, 30);
  // The right edge is 8 * 5 = 40 and the row 8 * 6 = 48. Digits are 4 pixels wide and grow to the
  // left, so five of them start at x 20. A score of 0 still draws one digit.
  EXPECT_EQ(ChangedBox(), (TRect{36, 48, 40, 56}));
  ClearBack();
  DrawScorePopup(G, 12345, 5, 6, 30);
  EXPECT_EQ(ChangedBox(), (TRect{20, 48, 40, 56}));
  EXPECT_TRUE(Shows(20, 48, G.Sprites.SmallDigitRects[1]));
  EXPECT_TRUE(Shows(36, 48, G.Sprites.SmallDigitRects[5]));
  // It jumps 15 pixels at age 10 and sinks into its baseline from 52.
  ClearBack();
  DrawScorePopup(G, 7, 5, 6, 10);
  EXPECT_EQ(ChangedBox(), (TRect{36, 33, 40, 41}));
  ClearBack();
  DrawScorePopup(G, 7, 5, 6, 55);
  // At age 55 the digits have sunk 55 - 52 = 3 rows: the top moves from 48 to 51 while the bottom
  // stays cut at 56. By age 60 all 8 rows are gone.
  EXPECT_EQ(ChangedBox(), (TRect{36, 51, 40, 56}));
  ClearBack();
  DrawScorePopup(G, 7, 5, 6, 60);
  EXPECT_EQ(ChangedBox().Right, 0);
}

// Pop-ups drawn from their digits side by side against their digits one by
// one: cut at every edge, sinking, with key pixels inside the digits, one
// after another over each other with a change of value between.
TEST_F(PlayRender, ScorePopupRunsMatchTheirDigitsOneByOne) {
  for (std::int32_t x = 0; x < 40; x += 3) G.FontSheet.Row(64 + x % 8)[x] = G.FontSheet.ColorKey();
  struct TCase {
    std::int32_t Value, CellX, CellY, Age;
  };
  const TCase cases[] = {
      {12345, 5, 6, 30},            // inside
      {12345, 6, 6, 31},            // over the last, the same value
      {-2147483647 - 1, 3, 9, 40},  // ten digits, cut at the left
      {907, 41, 12, 25},            // cut at the right
      {907, 40, 0, 10},             // risen above the top
      {55, 12, 29, 55},             // sinking, cut at the bottom
      {55, 12, 30, 58},             // sunk almost whole, below the picture
      {0, 20, 20, 60},              // sunk whole
      {8, 20, 20, 0},               // age 0
      {8, 20, 20, -3},              // an age never drawn
  };
  TSurface expected = G.BackSurface;
  TPopupDigits digits;
  for (const TCase& c : cases) {
    DrawScorePopup(G, digits, c.Value, c.CellX, c.CellY, c.Age);
    // The reference: each digit a keyed sprite of its own.
    std::int32_t y = 8 * c.CellY;
    if (c.Age <= 20) {
      const long double a = c.Age;
      y += RoundNearest(-3.0L * a + (0.5L * a) * a * 0.3L);
    }
    const std::int32_t sink = c.Age >= 52 ? c.Age - 52 : 0;
    std::uint32_t v = c.Value < 0 ? 0u - static_cast<std::uint32_t>(c.Value) : static_cast<std::uint32_t>(c.Value);
    for (std::int32_t k = 1;; ++k) {
      TRect rect = G.Sprites.SmallDigitRects[v % 10];
      rect.Bottom -= sink;
      Blit(expected, 8 * c.CellX - 4 * k, y + sink, G.FontSheet, rect, true);
      v /= 10;
      if (v == 0) break;
    }
    ASSERT_EQ(G.BackSurface.Pixels(), expected.Pixels()) << c.Value << " at " << c.CellX << "," << c.CellY;
  }
}

TEST_F(PlayRender, ComboScaleSteps) {
  struct TCase {
    std::int32_t Timer;
    TRect Box;
  };
  // The digit stays centred on its 16 x 16 place at (64, 48). It starts near twice the size and
  // loses a tenth per frame until frame 10. At the end it narrows and stretches by the same
  // factor, 2 at frame 56 and 6 at frame 60.
  const TCase cases[] = {
      {1, {57, 41, 87, 71}},                           // 1.9 times: rx = ry = 7
      {5, {60, 44, 84, 68}},                           // 1.5 times: 4 each
      {10, {64, 48, 80, 64}},                          // held at 16x16
      {54, {64, 48, 80, 64}}, {56, {68, 40, 76, 72}},  // half as wide, twice as tall
      {60, {71, 8, 73, 104}},                          // a sixth as wide, six times as tall
  };
  for (const TCase& c : cases) {
    ClearBack();
    DrawComboNumber(G, 1, c.Timer);
    EXPECT_EQ(ChangedBox(), c.Box) << c.Timer;
  }
}

TEST_F(PlayRender, LongCombosCycleColourRows) {
  for (std::int32_t t : {10, 12, 14, 16}) {
    ClearBack();
    DrawComboNumber(G, 15, t);
    // The row changes every two frames and repeats after six: frames 10, 12, 14 and 16 give rows
    // 16, 32, 0 and 16. All four lie in the stretch where the digit is held at 16 x 16, so it can
    // be compared pixel by pixel. Combo 14, one below, keeps to row 0.
    const std::int32_t row = 16 * (((t - 1) % 6) / 2);
    EXPECT_TRUE(Shows(64, 48, MakeRect(80, row, 16, 16))) << t;  // the units digit 5
    ClearBack();
    DrawComboNumber(G, 14, t);
    EXPECT_TRUE(Shows(64, 48, MakeRect(64, 0, 16, 16))) << t;
  }
}

TEST_F(PlayRender, QualityPresetsForSparksAndPopups) {
  Playfield.Sparks[0] = TSpark{100, 100, {100, -100, 0, 0}, {0, 0, 100, -100}, 1, 1};
  Playfield.Sparks[1] = TSpark{40, 40, {}, {}, 3, 0};
  Playfield.ScorePopups[0] = TScorePopup{50, 10, 10, 30};
  Playfield.ScorePopups[1] = TScorePopup{50, 2, 2, 30};
  struct TCase {
    bool Blend;
    std::int32_t After, DrawNum;
    bool Spark0, Spark1, Popup0, Popup1;
  };
  // AfterBroken 1 shows pop-ups alone, 2 allows sparks alone, 3 both and 0 neither. DrawNum is the
  // highest slot drawn: 15 reaches both slots used here, 0 just the first, and -1 none, even where
  // AfterBroken would allow it.
  const TCase cases[] = {
      {false, 0, 0, false, false, false, false},  // Low
      {false, 3, 15, true, true, true, true},     // Middle
      {true, 3, 15, true, true, true, true},      // High
      {true, 3, 0, true, false, true, false},     // one slot only
      {true, 1, 15, false, false, true, true},   {true, 2, -1, false, false, false, false},
  };
  for (const TCase& c : cases) {
    ClearBack();
    Settings.VisualEffect = c.Blend;
    Settings.AfterBroken = c.After;
    Settings.DrawNum = c.DrawNum;
    DrawEffects(R());
    EXPECT_EQ(At(101, 101) != Background, c.Spark0);  // the flash
    EXPECT_EQ(At(116, 115) != Background, c.Spark0);  // a dot one pixel right of the centre
    // This spark has zero directions, so its dots stay at the start point, 40 + 15 = 55. Style 0
    // has no flash that could hide their absence.
    EXPECT_EQ(At(55, 55) != Background, c.Spark1);    // dots of a style-0 spark at age 3
    EXPECT_EQ(At(100, 88) != Background, c.Popup0);   // 50 at cell (13, 11): digits at 96..104, row 88
    EXPECT_EQ(At(36, 24) != Background, c.Popup1);
    // With blending on, the flash is mixed with what lies beneath, so its exact pixels can be
    // compared in the unblended case alone.
    if (c.Spark0 && !c.Blend) {
      EXPECT_TRUE(Shows(101, 101, MakeRect(1, 1, 31, 31)));  // (0, 0) is the key
    }
  }
}

TEST_F(PlayRender, PlayFrameDrawsEveryLayerWithoutTouchingTheState) {
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < 10; ++y) Block(x, y, x % 10, y % 10, ShapeSingle, 1);
  PlaceBar(3);
  Playfield.Balls[0] = TBall{10000, 15000, 0, 0};
  Playfield.ItemTimer.fill(100);
  Playfield.ComboTimer = 20;
  Playfield.Combo = 17;
  // Taken right before drawing and compared byte by byte afterwards, so a timer or position
  // changed while drawing fails the test.
  const TPlayfield before = Playfield;
  DrawPlayScreen(R());
  EXPECT_EQ(std::memcmp(&before, &Playfield, sizeof before), 0);
  EXPECT_TRUE(Shows(8, 8, TRect{192, 48, 200, 56}));     // the frame over the shadows
  // Guide and power are both running here, and the guide's picture 5 wins over the power ball's
  // picture 3.
  EXPECT_TRUE(Shows(100, 150, G.Sprites.BallRects[5]));  // the ball on top of everything
}

}  // namespace
}  // namespace tabi
