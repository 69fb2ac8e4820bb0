// The primitives by their pixels: text cells, numbers, times, windows, the
// highlight bar, menu items, help chips, the menu background and the pointer.
#include "render/primitives.h"

#include "fixture.h"

namespace tabi {
namespace {

using test::Background;
using test::Code;

// Each test draws into the 320x240 surface G.BackSurface and reads the result back: single pixels
// with At, pieces of the sheet with Shows, text by cells of 8 by 8 pixels, or the whole surface at
// once. The text calls that help chips and shadowed text make are recorded in Text.Calls and
// checked there. A test that draws more than once clears or refills the surface in between, since
// earlier drawing would otherwise count in the next check. Settings is built anew with the fixture
// for each test, so a switch changed in one does not reach another.
struct Primitives : test::TGraphicsFixture {
  TSettings Settings;
  // The table starts at the space, code 32, so 'A' (65) is entry 33. The cast keeps bytes above
  // 127 from becoming negative; codes below 32 have no entry.
  TRect Glyph(char c) const { return G.Sprites.GlyphRects[static_cast<unsigned char>(c) - 32]; }
  // The glyph in a text cell, or nothing there.
  bool CellShows(std::int32_t col, std::int32_t row, char c) const { return Shows(8 * col, 8 * row, Glyph(c)); }
  bool CellBlank(std::int32_t col, std::int32_t row) const {
    // Blank means untouched since the last clear, so a test must not fill the surface with another
    // colour before asking.
    for (std::int32_t j = 0; j < 8; ++j)
      for (std::int32_t i = 0; i < 8; ++i)
        if (At(8 * col + i, 8 * row + j) != Background) return false;
    return true;
  }
};

TEST_F(Primitives, TablesCutTheDocumentedPlaces) {
  const TSpriteTables& t = G.Sprites;
  // Sixteen glyphs to a row: '0' is entry 16, the first of row 1, and '}' is entry 93, row 5
  // column 13, so x 104 and y 40. MakeRect takes a width and a height, unlike TRect's braces,
  // which take right and bottom edges.
  EXPECT_EQ(Glyph('0'), MakeRect(0, 8, 8, 8));
  EXPECT_EQ(Glyph('A'), MakeRect(8, 16, 8, 8));
  EXPECT_EQ(Glyph('}'), MakeRect(104, 40, 8, 8));
  EXPECT_EQ(t.GlyphRects[127 - 32], MakeRect(120, 40, 8, 8));
  EXPECT_EQ(t.BlockRects[3][2][BlockPictureWide], MakeRect(48, 16, 16, 8));
  EXPECT_EQ(t.BlockRects[3][2][BlockPictureTall], MakeRect(24, 112, 8, 16));
  EXPECT_EQ(t.BlockRects[3][2][BlockPictureSingle], MakeRect(104, 96, 8, 8));
  EXPECT_EQ(t.BarRects[11], MakeRect(32, 44, 8, 4));
  EXPECT_EQ(t.BallRects[11], MakeRect(114, 42, 6, 6));
}

// More rectangles than one batch holds, overlapping: the same picture as
// blending each in turn.
TEST_F(Primitives, AFillBatchBlendsLikeEachFillInTurn) {
  // Copied before the batch draws, so both pictures start from the same pixels.
  TSurface want = G.BackSurface;
  {
    // Nothing flushes the batch by name: the pieces it still holds must be drawn when this block
    // ends, before the comparison below.
    TFillBatch batch(G, 0x00FF80, BlendMix);
    for (std::int32_t i = 0; i < 150; ++i) {
      // Three to six wide and two high, each one column on from the last, so neighbours overlap
      // and a pixel blended twice shows: 0 covers columns 0 to 2, 1 covers columns 1 to 4.
      const TRect r{i % 50, i / 3, i % 50 + 3 + i % 4, i / 3 + 2};
      batch.Add(r);
      G.Alph.AlphaFillLocked(want.Lock(), r, 0x00FF80, BlendMix);
    }
  }
  EXPECT_EQ(G.BackSurface.Pixels(), want.Pixels());
}

// More pieces than one batch holds, overlapping, in order: the picture of
// drawing each in turn, blended with blending on and keyed with it off.
TEST_F(Primitives, AnAddBatchDrawsLikeEachPieceInTurn) {
  for (const bool blend : {true, false}) {
    Settings.VisualEffect = blend;
    // Refilled on each pass, before the copy below, so the second pass does not start from the
    // first one's picture.
    G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0x1234);
    // A second set of graphics with its own back surface, so the single draws cannot touch the
    // batch's picture.
    TGraphics each;
    each.EffectSheet = G.EffectSheet;
    each.BackSurface = G.BackSurface;
    {
      TAddBatch batch(G, Settings, G.EffectSheet);
      for (std::int32_t i = 0; i < 300; ++i) {
        // Steps of 3 under pieces at least 5 wide: neighbours share columns, so with keyed drawing
        // a wrong order would leave the wrong piece on top.
        const std::int32_t x = 3 * (i % 40), y = i / 2;
        const TRect rect = MakeRect(i % 64, i % 32, 5 + i % 7, 3 + i % 4);
        batch.Add(x, y, rect);
        DrawSpriteBlended(each, Settings, each.EffectSheet, x, y, BlendAdd, rect, 128);
      }
    }
    EXPECT_EQ(G.BackSurface.Pixels(), each.BackSurface.Pixels()) << "blending " << blend;
  }
}

TEST_F(Primitives, TextTakesOneCellPerByte) {
  PutText(G, "", 0, 0);
  EXPECT_EQ(ChangedBox().Right, 0);  // nothing drawn
  // Split in two literals because a hex escape takes every hex digit after it: the 'A' would
  // otherwise become part of \xA0.
  PutText(G,
          "\x82\xA0"
          "A~",
          3, 2);  // a Shift_JIS character then two glyphs
  // A two-byte character has no glyph here but still takes two columns, so the 'A' lands in column
  // 5, not 3 or 4.
  EXPECT_TRUE(CellBlank(3, 2));
  EXPECT_TRUE(CellBlank(4, 2));
  EXPECT_TRUE(CellShows(5, 2, 'A'));
  EXPECT_TRUE(CellShows(6, 2, '~'));
  ClearBack();
  // The column given is the one after the text: two letters ending before 10 start at 8.
  PutTextRight(G, "AB", 10, 1);
  EXPECT_TRUE(CellShows(8, 1, 'A'));
  EXPECT_TRUE(CellShows(9, 1, 'B'));
}

TEST_F(Primitives, FortyCharactersFillARowAndTheFortyFirstFallsOff) {
  PutText(G, std::string(41, 'Z'), 0, 5);
  std::int32_t n = 0;
  const TRect box = ChangedBox(&n);
  // Right and bottom lie just outside the box. A bottom of 48 also shows that the last character
  // did not wrap to row 6.
  EXPECT_EQ(box, (TRect{0, 40, 320, 48}));
  EXPECT_EQ(n, 320 * 8);
  EXPECT_TRUE(CellShows(39, 5, 'Z'));
}

TEST_F(Primitives, NumbersEndBeforeTheirColumn) {
  // Zero still writes one digit, and the box below, one cell wide, shows that no leading zeros or
  // spaces are drawn.
  PutNumber(G, 0, 10, 3);
  EXPECT_TRUE(CellShows(9, 3, '0'));
  EXPECT_EQ(ChangedBox(), (TRect{72, 24, 80, 32}));
  ClearBack();
  PutNumber(G, 1000, 38, 4);
  EXPECT_TRUE(CellShows(34, 4, '1'));
  for (std::int32_t c = 35; c <= 37; ++c) EXPECT_TRUE(CellShows(c, 4, '0'));
  EXPECT_EQ(ChangedBox(), (TRect{272, 32, 304, 40}));
  ClearBack();
  // Tall digits are 8 by 16, so a number in row 2 also covers row 3: y 16 to 32.
  PutTallNumber(G, 42, 38, 2);
  EXPECT_TRUE(Shows(296, 16, G.Sprites.TallDigitRects[2]));
  EXPECT_TRUE(Shows(288, 16, G.Sprites.TallDigitRects[4]));
  EXPECT_EQ(ChangedBox(), (TRect{288, 16, 304, 32}));
}

TEST_F(Primitives, TimeLayout) {
  struct TCase {
    std::int32_t Ms;
    const char* Cells;  // columns 30..37
  };
  // 83456 ms is 1 minute, 23 seconds and 456. 754321 ms is 12 minutes 34.321 seconds; its leading
  // 1 falls in column 29, outside the eight cells compared, hence the "2'34".
  for (const TCase& c : {TCase{83456, "1'23\"456"}, TCase{0, "0'00\"000"}, TCase{754321, "2'34\"321"}}) {
    ClearBack();
    PutTime(G, 38, 6, c.Ms);
    for (std::int32_t i = 0; i < 8; ++i) EXPECT_TRUE(CellShows(30 + i, 6, c.Cells[i])) << c.Ms << " column " << 30 + i;
  }
  // Twelve minutes push the minutes into column 29.
  ClearBack();
  PutTime(G, 38, 6, 12 * 60000);
  EXPECT_TRUE(CellShows(29, 6, '1'));
  EXPECT_TRUE(CellShows(30, 6, '2'));
}

TEST_F(Primitives, WindowFrameAndDarkenedInside) {
  for (bool blend : {true, false}) {
    Settings.VisualEffect = blend;
    G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0xFFFF);
    // The last column and row are exclusive: cells 9 to 18 across and 9 to 17 down, so the right
    // edge is at x 144 and the bottom edge at y 136.
    DrawWindow(G, Settings, 9, 9, 19, 18);
    EXPECT_TRUE(Shows(72, 72, MakeRect(0, 104, 8, 8)));    // top-left
    EXPECT_TRUE(Shows(72, 136, MakeRect(0, 112, 8, 8)));   // bottom-left
    EXPECT_TRUE(Shows(144, 72, MakeRect(8, 104, 8, 8)));   // top-right
    EXPECT_TRUE(Shows(144, 136, MakeRect(8, 112, 8, 8)));  // bottom-right
    for (std::int32_t c = 10; c <= 17; ++c) {
      EXPECT_TRUE(Shows(8 * c, 72, MakeRect(16, 104, 8, 8)));
      EXPECT_TRUE(Shows(8 * c, 136, MakeRect(16, 112, 8, 8)));
    }
    for (std::int32_t r = 10; r <= 16; ++r) {
      EXPECT_TRUE(Shows(72, 8 * r, MakeRect(24, 104, 8, 8)));
      EXPECT_TRUE(Shows(144, 8 * r, MakeRect(24, 112, 8, 8)));
    }
    EXPECT_EQ(At(100, 100), blend ? 0x7BEF : 0x0000);  // inside: halved white or black
    EXPECT_EQ(At(152, 100), 0xFFFF);                   // right of the frame
  }
}

TEST_F(Primitives, HighlightBarIsSymmetricAndPulses) {
  for (std::int32_t anim : {0, 5, 31}) {
    G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
    DrawHighlightBar(G, 10, 20, 7, anim);
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(At(10, 20 + k), At(10, 27 - k)) << anim << " line " << k;
    EXPECT_EQ(At(15, 20), At(10, 20));
    EXPECT_EQ(At(16, 20), 0);  // the odd last column is left alone
    EXPECT_EQ(At(10, 28), 0);
  }
  G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  DrawHighlightBar(G, 0, 0, 2, 0);
  // Phase 0: green 192; phase 12: 96 + round(96 cos(3/4 pi)) = 28. Blue full; the add sets 0x0861.
  EXPECT_EQ(At(0, 0), ((192 >> 2) << 5 | 31) | 0x0861);
  EXPECT_EQ(At(0, 3), ((28 >> 2) << 5 | 31) | 0x0861);
}

TEST_F(Primitives, MenuItemBoundsAndPress) {
  struct TCase {
    std::int32_t X, Y;
    bool On;
  };
  // The item is 64 by 8 with its right and bottom edges outside: 143,103 is the last pixel on it,
  // while 144 and 104 are off.
  for (const TCase& c : {TCase{80, 96, true}, TCase{143, 103, true}, TCase{144, 96, false}, TCase{79, 96, false},
                         TCase{80, 104, false}, TCase{80, 95, false}}) {
    G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
    const TMenuView view{c.X, c.Y, 0};
    std::int32_t asked = 0;
    const bool pressed = MenuItemPressed(G, Settings, view, 80, 96, 64, "", [&] {
      ++asked;
      return true;
    });
    EXPECT_EQ(pressed, c.On) << c.X << "," << c.Y;
    EXPECT_EQ(asked, c.On ? 1 : 0);    // ConfirmPressed is not asked off the item
    EXPECT_EQ(At(80, 96) != 0, c.On);  // the bar lights the item
  }
  const TMenuView on{90, 100, 0};
  EXPECT_FALSE(MenuItemPressed(G, Settings, on, 80, 96, 64, "", [] { return false; }));
}

TEST_F(Primitives, HelpChipPlacement) {
  struct TCase {
    std::int32_t X, Y, Bytes;
    std::int32_t ChipX, ChipY;
  };
  // Six pixels a byte: ten bytes are 60 wide. A chip that is moved starts at 300 less its width,
  // so 300 - 60 = 240 and 300 - 360 = -60. Above the item means 16 higher: 100 gives 84.
  const TCase cases[] = {
      {40, 100, 10, 40, 84},   // above the item
      {40, 10, 10, 40, 24},    // no room above: below the top bar
      {300, 50, 10, 240, 34},  // would leave the screen: moved left
      {0, 50, 60, -60, 34},    // 60 bytes at x 0 start at -60 and are clipped
  };
  for (const TCase& c : cases) {
    ClearBack();
    Text.Calls.clear();
    DrawChipHelp(G, Settings, std::string(c.Bytes, 'a'), c.X, c.Y);
    ASSERT_EQ(Text.Calls.size(), 2u);
    // The shadow must be written first, or it would cover the white text.
    EXPECT_EQ(Text.Calls[0].X, c.ChipX + 1);
    EXPECT_EQ(Text.Calls[0].Y, c.ChipY + 1);
    EXPECT_EQ(Text.Calls[0].Color, G.BackSurface.ColorOf(0, 96, 96, 96));
    EXPECT_EQ(Text.Calls[1].X, c.ChipX);
    EXPECT_EQ(Text.Calls[1].Color, 0xFFFF);
    EXPECT_EQ(Text.Calls[1].Font, "Terminal");
    const std::int32_t w = 6 * c.Bytes;
    EXPECT_EQ(At(c.ChipX + w, c.ChipY + 12), G.BackSurface.ColorOf(0, 0, 127, 255));    // the chip
    EXPECT_EQ(At(c.ChipX + w + 2, c.ChipY + 14), G.BackSurface.ColorOf(0, 0, 0, 255));  // its shadow
    EXPECT_EQ(At(c.ChipX + w + 3, c.ChipY + 14), Background);
  }
  // Switched off, neither the text nor the box may be drawn.
  Settings.ChipHelp = false;
  ClearBack();
  Text.Calls.clear();
  DrawChipHelp(G, Settings, "help", 40, 100);
  EXPECT_TRUE(Text.Calls.empty());
  EXPECT_EQ(ChangedBox().Right, 0);
}

TEST_F(Primitives, ShadowedTextWritesGreyThenWhite) {
  DrawShadowedText(G, Settings, "\x83\x65\x83\x58\x83\x67", 20, 30);
  ASSERT_EQ(Text.Calls.size(), 2u);
  EXPECT_EQ(Text.Calls[0].X, 21);
  // This shadow lies one pixel to the right on the same line, while the help chip's is also one
  // pixel lower.
  EXPECT_EQ(Text.Calls[0].Y, 30);
  EXPECT_EQ(Text.Calls[0].Color, G.BackSurface.ColorOf(0, 128, 128, 128));
  EXPECT_EQ(Text.Calls[1].X, 20);
  EXPECT_EQ(Text.Calls[1].Text, "\x83\x65\x83\x58\x83\x67");
}

TEST_F(Primitives, BlendedSpriteFallsBackToKeyedWithoutBlending) {
  Settings.VisualEffect = false;
  DrawSpriteBlended(G, Settings, G.EffectSheet, 50, 60, BlendAdd, MakeRect(48, 42, 6, 6), 128);
  EXPECT_TRUE(Shows(50, 60, MakeRect(48, 42, 6, 6)));
  Settings.VisualEffect = true;
  ClearBack();
  G.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  DrawSpriteBlended(G, Settings, G.EffectSheet, 50, 60, BlendMix, MakeRect(48, 42, 6, 6), 128);
  // Mixing at 128 over black leaves half the source. One shift halves all three channels; the mask
  // clears the bits that slide into the top of the next channel.
  EXPECT_EQ(At(50, 60), (Code(48, 42) >> 1) & 0x7BEF);
}

TEST_F(Primitives, MenuBackgroundDriftsAndRepeats) {
  DrawMenuBackground(G);
  EXPECT_TRUE(Shows(0, 0, TRect{160, 120, 200, 160}));
  EXPECT_EQ(G.MenuBackCounter, 1);
  // The counter moves the picture one pixel every two steps: 9 / 2 = 4, so the next 40-pixel tile
  // starts at 36 and the corner shows the tile's own pixel 4,4.
  G.MenuBackCounter = 9;
  DrawMenuBackground(G);  // s = 4
  EXPECT_TRUE(Shows(36, 36, TRect{160, 120, 200, 160}));
  EXPECT_EQ(At(0, 0), Code(164, 124));
  // Eighty steps move it by 40 pixels, one whole tile, so going back to 0 makes no jump.
  G.MenuBackCounter = 79;
  DrawMenuBackground(G);
  EXPECT_EQ(G.MenuBackCounter, 0);
  std::int32_t n = 0;
  ChangedBox(&n);
  EXPECT_EQ(n, 320 * 240);  // the whole screen is covered
}

TEST_F(Primitives, PointerColoursAndIndicators) {
  Settings.CursorColor = 2;
  DrawPointer(G, Settings, 100, 50);
  EXPECT_TRUE(Shows(100, 50, TRect{112, 48, 126, 70}));
  ClearBack();
  Settings.ShowFPS = Settings.ShowTime = Settings.Keyboard = true;
  // The clock's eight characters end before column 38, so they run from 30 to 37 in the top row.
  DrawIndicators(G, Settings, 60, "12:34:56");
  EXPECT_TRUE(CellShows(34, 28, '6'));
  EXPECT_TRUE(CellShows(38, 28, 'S'));
  EXPECT_TRUE(CellShows(37, 0, '6'));
  EXPECT_TRUE(CellShows(30, 0, '1'));
  EXPECT_TRUE(CellShows(36, 29, 'K'));
  EXPECT_TRUE(CellShows(38, 29, 'D'));
}

TEST_F(Primitives, LoadingBanner) {
  DrawLoadingBanner(G);
  // The banner is 127 wide, so starting at 97 leaves 97 pixels on its left and 96 on its right.
  EXPECT_TRUE(Shows(97, 120, TRect{1, 96, 128, 104}));
  EXPECT_EQ(At(0, 0), G.BackSurface.ColorOf(0, 0, 0, 128));
}

}  // namespace
}  // namespace tabi
