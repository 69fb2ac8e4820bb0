// Where each piece of the play picture lands, from which sheet, keyed or not,
// and which layer lies on top in the play and the serve frame.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tabi {
namespace {

using test::Background;
using test::PlayRender;

// Checks each HUD piece against the part of it that stays visible, because labels, fill and cursor
// are drawn over other pieces. A change in drawing order shows up here as well as a change of
// place.
TEST_F(PlayRender, HudPiecesSitOnTheirPlaces) {
  Session.Mode = ModeTitle;
  Session.LifeGauge = 3;
  Session.Rest = 3;
  Playfield.SelectedItem = 2;
  const TSurface &font = G.FontSheet, &gauge = G.GaugeSheet;
  DrawHud(R(13));
  // The rules where no label covers them; the labels over the rules.
  EXPECT_TRUE(Copied(font, 276, 12, TRect{52, 124, 84, 128}, true));
  // Each rule is 84 pixels wide from x 224 and each label starts at x 228. This label is 80 wide
  // and ends at 308 with the rule, so just the 4 rule pixels before it are left to check. The
  // 48-pixel label above ends at 276, which is why its rule is checked from sheet x 52, that is
  // 276 - 224.
  EXPECT_TRUE(Copied(font, 224, 44, TRect{0, 124, 4, 128}, true));
  EXPECT_TRUE(Copied(font, 268, 68, TRect{44, 124, 84, 128}, true));
  EXPECT_TRUE(Copied(font, 276, 92, TRect{52, 124, 84, 128}, true));
  EXPECT_TRUE(Copied(font, 228, 8, TRect{0, 80, 48, 88}, true));
  EXPECT_TRUE(Copied(font, 228, 40, TRect{48, 80, 128, 88}, true));
  EXPECT_TRUE(Copied(font, 228, 64, TRect{0, 88, 40, 96}, true));
  EXPECT_TRUE(Copied(font, 228, 88, TRect{40, 88, 88, 96}, true));
  // Life gauge: three steps of fill over its frame.
  EXPECT_TRUE(Copied(gauge, 252, 80, TRect{88, 96, 100, 104}, true));
  // The frame is 40 pixels wide from x 252. Three steps of 4 pixels cover its first 12, so it is
  // checked from 264 on, with the sheet x moved from 48 to 60 to match.
  EXPECT_TRUE(Copied(gauge, 264, 80, TRect{60, 96, 88, 104}, true));
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    // The cursor lies over the icon of slot 2: 112 + 16 * 2 is row 144, the place checked for it
    // after the loop.
    if (i != 2) {
      EXPECT_TRUE(Copied(gauge, 224, 112 + 16 * i, G.Sprites.ItemIconRects[i], false)) << i;
    }
    EXPECT_TRUE(Copied(gauge, 260, 120 + 16 * i, TRect{0, 96, 48, 104}, true)) << i;
  }
  // SceneTimer 13: arrow frame 1, cursor frame 3, on slot 2.
  EXPECT_TRUE(Copied(font, 216, 148, TRect{104, 120, 112, 128}, true));
  EXPECT_TRUE(Copied(font, 224, 144, TRect{112, 104, 128, 120}, true));
}

// On the plain coded sheets a keyed and an unkeyed copy differ at pixel (0, 0) alone. The punched
// holes put key pixels inside every piece, so a wrong copy mode fails wherever the piece lies.
// Copied expects the background in the holes of a keyed piece and the key colour itself in those
// of an unkeyed one.
TEST_F(PlayRender, HudKeysItsSpritesButNotTheIcons) {
  PunchKeyHoles();
  Session.Mode = ModeTitle;
  DrawHud(R());
  const TSurface &font = G.FontSheet, &gauge = G.GaugeSheet;
  EXPECT_TRUE(Copied(gauge, 224, 128, G.Sprites.ItemIconRects[1], false));
  EXPECT_TRUE(Copied(gauge, 260, 136, TRect{0, 96, 48, 104}, true));
  // From row 44 on the rule lies under the label and would show through its holes, where Copied
  // expects the background.
  EXPECT_TRUE(Copied(font, 228, 40, TRect{48, 80, 128, 84}, true));  // the label's rows above its rule
  EXPECT_TRUE(Copied(font, 216, 116, TRect{96, 120, 104, 128}, true));
}

TEST_F(PlayRender, HudItemFillsStocksAndPower) {
  Session.Mode = ModeTitle;
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    // A different stock for each slot, 3 to 9, so a digit drawn in the wrong slot is noticed.
    Playfield.ItemStock[i] = i + 3;
    Playfield.ItemProgress[i] = 5;
  }
  // One pixel for ten frames, rounded down: 259 / 10 is 25, so the fill runs from x 240 to 264 and
  // x 265 must stay background.
  Playfield.ItemTimer[4] = 259;  // 25 pixels of timer
  Playfield.SelectedItem = 6;
  DrawHud(R());
  // The glyph table starts at the space, character 32. The cast to unsigned char keeps a char from
  // turning into a negative index.
  const auto glyph = [&](char ch) { return G.Sprites.GlyphRects[static_cast<unsigned char>(ch) - 32]; };
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    EXPECT_TRUE(Shows(248, 120 + 16 * i, glyph(static_cast<char>('3' + i)))) << i;
    // Each slot's progress fill has its own row of the gauge sheet, 8 * i. The check starts at
    // sheet x 1 for every slot because slot 0 begins on the key pixel.
    EXPECT_TRUE(Shows(265, 120 + 16 * i, TRect{1, 8 * i, 10, 8 * i + 8})) << i;  // (0, 0) is the key
  }
  EXPECT_TRUE(Shows(240, 176, TRect{40, 32, 65, 40}));
  EXPECT_EQ(At(265, 176), Background);
  EXPECT_EQ(At(288, 112), Background);  // no power running: no "x"
  ClearBack();
  // A single frame of power left is enough to show the "x" and the ball power, here 4.
  Playfield.ItemTimer[ItemPower] = 1;
  Playfield.BallPower = 4;
  DrawHud(R());
  EXPECT_TRUE(Shows(288, 112, glyph('x')));
  EXPECT_TRUE(Shows(296, 112, glyph('4')));
}

TEST_F(PlayRender, FrameBeamsAndTokens) {
  PunchKeyHoles();
  const TSurface& e = G.EffectSheet;
  DrawPlayfieldFrame(R());
  EXPECT_TRUE(Copied(e, 8, 8, TRect{192, 48, 200, 56}, true));
  EXPECT_TRUE(Copied(e, 208, 8, TRect{200, 48, 208, 56}, true));
  EXPECT_TRUE(Copied(e, 16, 8, TRect{0, 48, 192, 56}, true));
  // The side picture is 128 rows high and is laid down twice, at y 16 and y 144. The second copy
  // meets the bottom of the screen after 240 - 144 = 96 rows, so it is checked from sheet row 56
  // to 152.
  EXPECT_TRUE(Copied(e, 8, 16, TRect{192, 56, 200, 184}, true));
  EXPECT_TRUE(Copied(e, 8, 144, TRect{192, 56, 200, 152}, true));
  EXPECT_TRUE(Copied(e, 208, 16, TRect{200, 56, 208, 184}, true));
  EXPECT_TRUE(Copied(e, 208, 144, TRect{200, 56, 208, 152}, true));
  std::int32_t n = 0;
  ClearBack();
  Playfield.Beams[0] = TPoint{50, 60};
  // Row 240 is the first one below the screen, so a beam or token parked there must leave no
  // pixel. The token at row 239 covers the other side of that limit with exactly one visible row.
  Playfield.Beams[1] = TPoint{70, 240};  // idle
  Playfield.MuzzleFlash = 5;
  Playfield.BeamMuzzles = {TPoint{100, 100}, TPoint{120, 100}};
  Playfield.Tokens[0] = TPoint{150, 150};
  Playfield.Tokens[1] = TPoint{10, 240};  // idle
  Playfield.Tokens[2] = TPoint{30, 239};  // one row on screen
  DrawBeamsAndTokens(R(9));
  EXPECT_TRUE(Copied(e, 50, 60, TRect{40, 40, 42, 48}, true));
  EXPECT_TRUE(Copied(e, 100, 100, TRect{60, 32, 66, 40}, true));
  EXPECT_TRUE(Copied(e, 120, 100, TRect{60, 32, 66, 40}, true));
  EXPECT_TRUE(Copied(e, 150, 150, TRect{112, 32, 120, 40}, true));  // SceneTimer 9: frame 2
  EXPECT_TRUE(Copied(e, 30, 239, TRect{112, 32, 120, 33}, true));
  ChangedBox(&n);
  // Counts the pixels of a sheet rectangle that a keyed copy really draws. The expected total adds
  // up the pieces that should be on screen, the muzzle twice because there are two. The pieces
  // must not overlap, or the sum would be larger than the number of changed pixels. Anything drawn
  // for an idle beam or token on screen makes the count differ.
  const auto visible = [&](TRect r) {
    std::int32_t k = 0;
    for (std::int32_t y = r.Top; y < r.Bottom; ++y)
      for (std::int32_t x = r.Left; x < r.Right; ++x) k += e.ReadPixel(x, y) != e.ColorKey();
    return k;
  };
  EXPECT_EQ(n, visible(TRect{40, 40, 42, 48}) + 2 * visible(TRect{60, 32, 66, 40}) + visible(TRect{112, 32, 120, 40}) +
                   visible(TRect{112, 32, 120, 33}));
}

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

// A block with no hits left is drawn by DrawEffects as one stretched picture, whose size depends
// on its shape and on Flash. The loop compares the box of changed pixels with the size tables, so
// it checks place and extent but not the picture's contents.
TEST_F(PlayRender, BreakingBlocksStretchByStage) {
  struct TSize {
    std::int32_t W, H;
  };
  // Width x height for Flash 1..6, each centred on the block's place.
  const TSize single[] = {{8, 8}, {4, 16}, {2, 24}, {2, 32}, {2, 40}, {2, 48}};
  const TSize tall[] = {{8, 16}, {16, 8}, {24, 6}, {32, 4}, {40, 4}, {48, 2}};
  const TSize wide[] = {{16, 8}, {8, 16}, {6, 24}, {4, 32}, {4, 40}, {2, 48}};
  struct TShapeCase {
    std::int32_t Shape, W0, H0;
    const TSize* Sizes;
  };
  for (const TShapeCase& s : {TShapeCase{ShapeSingle, 8, 8, single}, TShapeCase{ShapeTallTop, 8, 16, tall},
                              TShapeCase{ShapeWideLeft, 16, 8, wide}}) {
    for (std::int32_t f = 1; f <= 6; ++f) {
      ClearBack();
      TCell& c = Block(8, 8, 4, 2, s.Shape, 0);
      c.Flash = f;
      c.X += 30;  // the grid place counts, not the cell's own position
      DrawEffects(R());
      const TSize z = s.Sizes[f - 1];
      // The stretched picture keeps the centre of the block. A single block at Flash 2 is 4 x 16:
      // left is 80 + (8 - 4) / 2 = 82 and top is 80 + (8 - 16) / 2 = 76.
      const std::int32_t left = 80 + (s.W0 - z.W) / 2, top = 80 + (s.H0 - z.H) / 2;
      EXPECT_EQ(ChangedBox(), (TRect{left, top, left + z.W, top + z.H})) << s.Shape << " " << f;
    }
  }
  ClearBack();
  Block(8, 8, 4, 2, ShapeTallBottom, 0).Flash = 3;
  DrawEffects(R());
  // ChangedBox starts from an inverted box with Right at 0 and widens it for each changed pixel,
  // so Right == 0 means nothing was drawn. The bottom cell of a tall block adds no picture of its
  // own.
  EXPECT_EQ(ChangedBox().Right, 0);
}

// The dots start 15 pixels right of and below the spark's place, here at (115, 75). An offset of
// 18.5 rounds to 18 and gives x 133, 24.5 gives 139, and -22.5 gives 93. The first two directions
// use one dot picture and the last two the other.
TEST_F(PlayRender, SparkDotsFlyAlongTheirDirections) {
  Settings.VisualEffect = false;
  Settings.AfterBroken = 2;
  // Age 1: the offsets 18.5, 24.5, -22.5 and 18.5 round to even, clear of the flash.
  TSpark s{100, 60, {1850, 2450, -2250, 0}, {0, 0, 0, 1850}, 1, 0};
  struct TCase {
    std::int32_t Style, First, Second;
  };
  for (const TCase& c : {TCase{0, 32, 35}, TCase{1, 32, 35}, TCase{2, 40, 43}}) {
    ClearBack();
    s.Style = c.Style;
    Playfield.Sparks[0] = s;
    DrawEffects(R());
    EXPECT_TRUE(Shows(133, 75, TRect{160, c.First, 163, c.First + 3})) << c.Style;
    EXPECT_TRUE(Shows(139, 75, TRect{160, c.First, 163, c.First + 3})) << c.Style;
    EXPECT_TRUE(Shows(93, 75, TRect{160, c.Second, 163, c.Second + 3})) << c.Style;
    EXPECT_TRUE(Shows(115, 93, TRect{160, c.Second, 163, c.Second + 3})) << c.Style;
    std::int32_t n = 0;
    ChangedBox(&n);
    // Four dots of 3 x 3 pixels, plus the 32 x 32 flash for styles 1 and 2. The sum holds because
    // no dot touches the flash, which spans x 100 to 131 and y 60 to 91.
    EXPECT_EQ(n, 4 * 9 + (c.Style >= 1 ? 32 * 32 - 1 : 0)) << c.Style;  // the flash's corner is the key
  }
  // Style 1 adds the flash of frame (age - 1) div 2 over the dots.
  for (std::int32_t age : {1, 3, 4, 16}) {
    ClearBack();
    s.Style = 1;
    s.Age = age;
    Playfield.Sparks[0] = s;
    DrawEffects(R());
    // Ages 3 and 4 both give frame 1, and age 16 gives frame 7, the last that fits the 256-pixel
    // sheet. One row and column are left out because the corner of frame 0 is the key.
    EXPECT_TRUE(Shows(101, 61, MakeRect(32 * ((age - 1) / 2) + 1, 1, 31, 31))) << age;
  }
}

TEST_F(PlayRender, ItemGainedIconShrinksAndTheStripSlides) {
  struct TCase {
    std::int32_t F, R, StripX;  // R < 0: no icon
  };
  // R is how far the icon reaches beyond its 16 x 16 place on each side: 23 makes it 62 pixels
  // wide, 1 makes it 18. At frame 30 it is gone while the strip slides on. The last strip ends at
  // 183 + 136 = 319, so it is never cut off and its full area can be counted.
  const TCase cases[] = {{1, 23, 49}, {10, 16, 90}, {29, 1, 151}, {30, -1, 154}, {55, -1, 183}};
  Playfield.ItemGotKind = 3;
  for (const TCase& c : cases) {
    ClearBack();
    Playfield.ItemGotFlash = c.F;
    DrawEffects(R());
    EXPECT_TRUE(Shows(c.StripX, 162, TRect{0, 48, 136, 59})) << c.F;
    std::int32_t n = 0;
    ChangedBox(&n);
    // The strip and the icon together, the strip over the icon where they meet.
    const TRect strip{c.StripX, 162, c.StripX + 136, 173}, icon{224 - c.R, 160 - c.R, 240 + c.R, 176 + c.R};
    const auto area = [](TRect r) { return std::max(0, r.Width()) * std::max(0, r.Height()); };
    const TRect both{std::max(strip.Left, icon.Left), std::max(strip.Top, icon.Top), std::min(strip.Right, icon.Right),
                     std::min(strip.Bottom, icon.Bottom)};
    // The overlap is subtracted so it counts once. At frame 10 the strip has 1496 pixels, the icon
    // 2304 and the overlap 18 * 11 = 198, which makes 3602.
    EXPECT_EQ(n, area(strip) + (c.R >= 0 ? area(icon) - area(both) : 0)) << c.F;
    if (c.R >= 0) {
      EXPECT_NE(At(224 - c.R, 160 - c.R), Background) << c.F;
    }
  }
}

TEST_F(PlayRender, SelectedItemComboAndBoostMarkers) {
  Playfield.ItemSelectFlash = 1;
  Playfield.SelectedItem = 4;
  Playfield.ItemStock[4] = 1;
  Playfield.BarSize = 3;
  // The bar position is rounded to whole pixels with halves going to the even one: 100.49 and
  // 100.5 both give 100, and 101.5 gives 102. The icon sits 36 pixels to the right of that.
  for (const auto& [barX, x] : {std::pair{10049, 136}, std::pair{10050, 136}, std::pair{10150, 138}}) {
    ClearBack();
    Playfield.BarX = barX;
    DrawEffects(R());
    EXPECT_TRUE(Shows(x, 220, G.Sprites.ItemIconRects[4])) << barX;
  }
  ClearBack();
  // The selection is still flashing, but with no stock left the icon is not drawn.
  Playfield.ItemStock[4] = 0;
  DrawEffects(R());
  EXPECT_EQ(ChangedBox().Right, 0);

  Playfield.ComboTimer = 20;
  Playfield.Combo = 7;
  Playfield.LastBrokenKind = 2;
  Playfield.ItemProgress[2] = 13;
  DrawEffects(R());
  EXPECT_TRUE(Shows(28, 64, TRect{0, 123, 36, 128}));  // the title's rows below the digits
  EXPECT_TRUE(Shows(82, 51, TRect{40, 64, 72, 72}));
  EXPECT_TRUE(Shows(64, 48, G.Sprites.BigDigitRects[7]));
  // Tiny digits are 4 pixels wide, and digit d starts at sheet x 88 + 4 * d: the 3 at 100, the 1
  // at 92.
  EXPECT_TRUE(Shows(108, 62, TRect{100, 88, 104, 93}));  // tiny 13
  EXPECT_TRUE(Shows(104, 62, TRect{92, 88, 96, 93}));
  EXPECT_TRUE(Shows(83, 62, TRect{0, 64, 13, 68}));
  ClearBack();
  // For kind 7 there is no item counter, so the places of the progress fill and the tiny digits
  // must show the title beneath. The title starts at x 28, hence 83 - 28 and 104 - 28 as sheet
  // positions.
  Playfield.LastBrokenKind = 7;
  DrawEffects(R());
  EXPECT_TRUE(Shows(83, 62, TRect{83 - 28, 121, 96 - 28, 125}));  // only the title there
  EXPECT_TRUE(Shows(104, 62, TRect{76, 121, 84, 126}));

  Playfield.ComboTimer = 0;
  Playfield.BoostFlash = 2;
  Playfield.BoostKind = 3;
  for (std::int32_t t : {0, 1}) {
    ClearBack();
    DrawEffects(R(t));
    EXPECT_TRUE(Shows(264, 168, TRect{48 * t, 72, 48 + 48 * t, 80})) << t;
  }
}

// A bar of size n is made of 8-pixel pieces from x - 8 * n to x + 8 * n. For size 2 at x 100 the
// left end is at 84, the right end at 116, and three middle pieces lie between. Each trail step
// has its own three pictures, following the three of the bar itself.
TEST_F(PlayRender, TrailsAndShadowsOfBallsAndBar) {
  Settings.VisualEffect = false;  // blended pieces become keyed sprites
  PlaceBar(2);
  for (std::int32_t t = 0; t < 3; ++t) Playfield.BarTrail[t] = TPoint{100, 100 + 10 * t};
  DrawBallsAndBar(R());
  const auto& bar = G.Sprites.BarRects;
  for (std::int32_t t = 0; t < 3; ++t) {
    EXPECT_TRUE(Shows(84, 100 + 10 * t, bar[3 + 3 * t])) << t;
    EXPECT_TRUE(Shows(116, 100 + 10 * t, bar[5 + 3 * t])) << t;
    for (std::int32_t x : {92, 100, 108}) EXPECT_TRUE(Shows(x, 100 + 10 * t, bar[4 + 3 * t])) << t;
  }
  // The main ball lies over its trail; an extra ball under its own.
  ClearBack();
  Playfield.Balls[0] = TBall{5000, 5000, 0, 0};
  Playfield.Balls[1] = TBall{8000, 5000, 0, 0};
  Playfield.BallTrails[0].fill(TPoint{50, 50});
  Playfield.BallTrails[1].fill(TPoint{80, 50});
  // Frame 46 still has the power look and frame 45 does not. The trail points sit exactly on the
  // balls, so the picture that shows tells which was drawn last.
  Playfield.ItemTimer[ItemPower] = 46;
  DrawBallsAndBar(R());
  EXPECT_TRUE(Shows(50, 50, G.Sprites.BallRects[3]));
  EXPECT_TRUE(Shows(80, 50, G.Sprites.BallRects[9]));
  ClearBack();
  Playfield.ItemTimer[ItemPower] = 45;
  DrawBallsAndBar(R());
  EXPECT_TRUE(Shows(50, 50, G.Sprites.BallRects[0]));
  EXPECT_TRUE(Shows(80, 50, G.Sprites.BallRects[1]));
  // Only the main ball casts a shadow, keyed without blending.
  ClearBack();
  DrawObjectShadows(R());
  EXPECT_TRUE(Shows(54, 54, G.Sprites.BallRects[2]));
  // A shadow falls 4 pixels right and down, so the extra ball at (80, 50) would have changed this
  // pixel.
  EXPECT_EQ(At(85, 55), Background);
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
