// The blender's exact bits, on tiny surfaces, for the fast and the reference path.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "oracle/alpha16_reference.h"
#include "render/alpha16.h"

namespace tabi {
namespace {

// One pixel row built from values.
TSurface RowSurface(std::vector<std::uint16_t> pixels, TPixelFormat format = TPixelFormat::Rgb565) {
  TSurface s(static_cast<std::int32_t>(pixels.size()), 1, format);
  for (std::size_t i = 0; i < pixels.size(); ++i) s.Row(0)[i] = pixels[i];
  return s;
}
std::vector<std::uint16_t> RowOf(const TSurface& s) { return {s.Row(0), s.Row(0) + s.Width()}; }

// Runs each operation through the fast or the reference path.
struct TBlender {
  bool Fast;
  std::uint32_t Mask = 0;
  void Blend50(TSurface& t, std::int32_t x, std::int32_t y, TSurface& s, TRect r, std::uint8_t mode) const {
    TALPHA16 a;
    a.MaskColor = Mask;
    if (Fast)
      a.Blend50(t, x, y, s, r, mode);
    else
      alpha16_reference::Blend50Locked(Mask, t.Lock(), x, y, s.Lock(), r, mode);
  }
  void BlendAlpha(TSurface& t, std::int32_t x, std::int32_t y, TSurface& s, TRect r, std::int32_t alpha,
                  std::uint8_t mode) const {
    TALPHA16 a;
    a.MaskColor = Mask;
    if (Fast)
      a.BlendAlpha(t, x, y, s, r, alpha, mode);
    else
      alpha16_reference::BlendAlphaLocked(Mask, t.Lock(), x, y, s.Lock(), r, alpha, mode);
  }
  void Fill(TSurface& t, TRect r, std::uint32_t color, std::uint8_t mode) const {
    if (Fast)
      TALPHA16{}.AlphaFill(t, r, color, mode);
    else
      alpha16_reference::AlphaFillLocked(t.Lock(), r, color, mode);
  }
};

class Alpha16Values : public ::testing::TestWithParam<bool> {
 protected:
  TBlender B{GetParam()};
};

TEST_P(Alpha16Values, SaturatingAddKeepsTheDocumentedBits) {
  struct TCase {
    TPixelFormat Format;
    std::uint16_t Target, Source, Left, Right;
  };
  const TCase cases[] = {
      {TPixelFormat::Rgb565, 0xFFFF, 0xFFFF, 0xFFBE, 0xFFBF},  // white + white
      {TPixelFormat::Rgb565, 0xF800, 0xF800, 0xF000, 0xF001},  // red 30, carry into the right pixel
      {TPixelFormat::Rgb565, 0x07E0, 0x07E0, 0x0F80, 0x0F80},  // green 60 and the lowest red bit
      {TPixelFormat::Rgb555, 0x7FFF, 0x7FFF, 0xFFFF, 0xFFFF},  // the unused top bit set
  };
  for (const TCase& c : cases) {
    TSurface t = RowSurface({c.Target, c.Target}, c.Format), s = RowSurface({c.Source, c.Source}, c.Format);
    B.Blend50(t, 0, 0, s, TRect{0, 0, 2, 1}, BlendAdd);
    EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>{c.Left, c.Right})) << std::hex << c.Target;
  }
}

TEST_P(Alpha16Values, AddSkipsOnlyPairsThatAreBothBlack) {
  TSurface t = RowSurface({0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  TSurface s = RowSurface({0x0000, 0x0000, 0x0000, 0x0001});
  B.Blend50(t, 0, 0, s, TRect{0, 0, 4, 1}, BlendAdd);
  // The second pair is not skipped: white under the black pixel loses its low bits.
  EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>{0xFFFF, 0xFFFF, 0xF7DE, 0xF7DE}));
}

TEST_P(Alpha16Values, MixAndSubtractSkipTheirOwnPairs) {
  TBlender masked = B;
  masked.Mask = PairOf(0x1234);
  TSurface t = RowSurface({0x0000, 0x0000, 0xFFFF, 0xFFFF});
  TSurface s = RowSurface({0x1234, 0x1234, 0xFFFF, 0xFFFF});
  masked.Blend50(t, 0, 0, s, TRect{0, 0, 4, 1}, BlendMix);
  EXPECT_EQ(t.Row(0)[0], 0x0000);  // masked pair left alone
  EXPECT_EQ(t.Row(0)[2], 0xF7DE);  // white mixed with white loses the low bits
  TSurface u = RowSurface({0x8410, 0x8410, 0xFFFF, 0xFFFF});
  TSurface w = RowSurface({0xFFFF, 0xFFFF, 0x0000, 0x0000});
  B.Blend50(u, 0, 0, w, TRect{0, 0, 4, 1}, BlendSub);
  EXPECT_EQ(u.Row(0)[0], 0x8410);  // a white source pair subtracts nothing and is skipped
  EXPECT_EQ(u.Row(0)[2], 0x0821);  // black takes all but the lowest bit of each channel
}

TEST_P(Alpha16Values, ColourFillBitsIn565) {
  TSurface t = RowSurface({0, 0, 0, 0});
  B.Fill(t, TRect{0, 0, 4, 1}, 0x000000, BlendAdd);
  EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>(4, 0x0861)));  // always set
  TSurface u = RowSurface({0xFFFF, 0xFFFF});
  B.Fill(u, TRect{0, 0, 2, 1}, 0xFFFFFF, BlendSub);
  EXPECT_EQ(RowOf(u), (std::vector<std::uint16_t>(2, 0xF79E)));  // always cleared
  TSurface v = RowSurface({0xFFFF, 0xFFFF});
  B.Fill(v, TRect{0, 0, 2, 1}, 0x000000, BlendMix);
  EXPECT_EQ(RowOf(v), (std::vector<std::uint16_t>(2, 0x7BEF)));  // black halves each channel
}

TEST_P(Alpha16Values, AlphaSteps) {
  TSurface s = RowSurface({0xFFFF, 0xFFFF});
  for (std::int32_t alpha : {0, 15}) {
    TSurface t = RowSurface({0, 0});
    B.BlendAlpha(t, 0, 0, s, TRect{0, 0, 2, 1}, alpha, BlendMix);
    EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>{0, 0})) << alpha;
  }
  TSurface t = RowSurface({0, 0});
  B.BlendAlpha(t, 0, 0, s, TRect{0, 0, 2, 1}, 255, BlendMix);
  EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>(2, 0xF79E)));  // 15/16 of white, term by term
  // 128..143 is the even mix of the full-weight blend.
  TSurface a = RowSurface({0x1234, 0xABCD}), b = RowSurface({0x1234, 0xABCD});
  TSurface src = RowSurface({0xF0F0, 0x0F0F});
  B.BlendAlpha(a, 0, 0, src, TRect{0, 0, 2, 1}, 143, BlendMix);
  B.Blend50(b, 0, 0, src, TRect{0, 0, 2, 1}, BlendMix);
  EXPECT_EQ(RowOf(a), RowOf(b));
}

TEST_P(Alpha16Values, OddWidthsLeaveTheLastColumn) {
  B.Mask = PairOf(0x1234);
  TSurface s = RowSurface({0x0000, 0x0000, 0x0000});
  TSurface t = RowSurface({0xFFFF, 0xFFFF, 0xFFFF});
  B.Blend50(t, 0, 0, s, TRect{0, 0, 3, 1}, BlendMix);
  EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>{0x7BEF, 0x7BEF, 0xFFFF}));
  TSurface one = RowSurface({0xFFFF, 0xFFFF, 0xFFFF});
  B.Blend50(one, 1, 0, s, TRect{0, 0, 1, 1}, BlendMix);
  EXPECT_EQ(RowOf(one), (std::vector<std::uint16_t>(3, 0xFFFF)));
  TSurface fill = RowSurface({0xFFFF, 0xFFFF, 0xFFFF});
  B.Fill(fill, TRect{0, 0, 3, 1}, 0, BlendMix);
  EXPECT_EQ(RowOf(fill), (std::vector<std::uint16_t>{0x7BEF, 0x7BEF, 0xFFFF}));
}

TEST_P(Alpha16Values, MirroredFillIsItsMirror) {
  TSurface a(6, 4), b(6, 4);
  a.Fill(TRect{0, 0, 6, 4}, 0xFFFF);
  b.Fill(TRect{0, 0, 6, 4}, 0xFFFF);
  B.Fill(a, TRect{5, 3, 1, 0}, 0x000000, BlendMix);
  B.Fill(b, TRect{1, 0, 5, 3}, 0x000000, BlendMix);
  EXPECT_EQ(a.Pixels(), b.Pixels());
  EXPECT_EQ(a.ReadPixel(1, 0), 0x7BEF);
  EXPECT_EQ(a.ReadPixel(0, 0), 0xFFFF);
}

TEST_P(Alpha16Values, SpriteClipping) {
  TSurface s(4, 4);
  s.Fill(TRect{0, 0, 4, 4}, 0x1111);
  struct TCase {
    std::int32_t X, Y;
    TRect Rect;
    std::int32_t Changed;  // pixels of the 4x4 target changed
  };
  const TCase cases[] = {
      {0, 0, {0, 0, 4, 4}, 16}, {-2, -1, {0, 0, 4, 4}, 6},  // cut at the left and top
      {2, 2, {0, 0, 4, 4}, 4},                              // cut at the right and bottom
      {0, 0, {1, 0, 5, 4}, 0},                              // pokes out of the source: dropped
      {0, 0, {0, 2, 4, 5}, 0},  {0, 0, {-1, 0, 3, 4}, 0},   // negative source corner
      {5, 0, {0, 0, 4, 4}, 0},  {-4, 0, {0, 0, 4, 4}, 0},
  };
  for (const TCase& c : cases) {
    TSurface t(4, 4);
    t.Fill(TRect{0, 0, 4, 4}, 0xFFFF);
    B.Blend50(t, c.X, c.Y, s, c.Rect, BlendMix);
    std::int32_t changed = 0;
    for (std::uint16_t p : t.Pixels()) changed += p != 0xFFFF;
    EXPECT_EQ(changed, c.Changed) << c.X << "," << c.Y << " " << c.Rect.Left << "," << c.Rect.Top;
  }
}

TEST_P(Alpha16Values, UnknownModesDrawNothing) {
  TSurface s = RowSurface({0x1111, 0x2222}), t = RowSurface({0x3333, 0x4444});
  B.Blend50(t, 0, 0, s, TRect{0, 0, 2, 1}, 3);
  B.BlendAlpha(t, 0, 0, s, TRect{0, 0, 2, 1}, 200, 3);
  B.Fill(t, TRect{0, 0, 2, 1}, 0xFFFFFF, 3);
  EXPECT_EQ(RowOf(t), (std::vector<std::uint16_t>{0x3333, 0x4444}));
}

INSTANTIATE_TEST_SUITE_P(Paths, Alpha16Values, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Fast" : "Reference"; });

TEST(Alpha16, MaskFromPixelRepeatsThePixel) {
  TSurface s(4, 4);
  s.WritePixel(2, 1, 0xBEEF);
  TALPHA16 a;
  a.SetMaskFromPixel(s, 2, 1);
  EXPECT_EQ(a.MaskColor, 0xBEEFBEEFu);
}

// Pixels drawn from a few special values and noise, so every skip rule fires.
void Scramble(TSurface& s, std::mt19937& rng, std::uint16_t mask) {
  const std::uint16_t white = s.Format() == TPixelFormat::Rgb555 ? 0x7FFF : 0xFFFF;
  for (std::uint16_t& p : s.Pixels()) {
    switch (rng() % 6) {
      case 0: p = 0; break;
      case 1: p = white; break;
      case 2: p = mask; break;
      default: p = static_cast<std::uint16_t>(rng()); break;
    }
  }
}

// Every vector width the processor has (rows long enough for the widest
// step, then the narrower ones, then single pairs), against the reference.
TEST(Alpha16, FastPathMatchesTheReferenceOnRandomInput) {
  for (const std::int32_t lanes : {4, 8, 16}) {
    if (!UseBlendLanes(lanes)) continue;
    SCOPED_TRACE(testing::Message() << lanes << " pairs a step");
    std::mt19937 rng(20261218);
    auto any = [&](std::int32_t lo, std::int32_t hi) { return lo + static_cast<std::int32_t>(rng() % (hi - lo + 1)); };
    for (TPixelFormat format : {TPixelFormat::Rgb565, TPixelFormat::Rgb555}) {
      for (std::int32_t round = 0; round < 3000; ++round) {
        TSurface src(any(1, 80), any(1, 12), format), fast(any(1, 96), any(1, 12), format);
        const std::uint16_t mask = static_cast<std::uint16_t>(rng());
        Scramble(src, rng, mask);
        Scramble(fast, rng, mask);
        TSurface slow = fast;
        const std::uint8_t mode = static_cast<std::uint8_t>(any(0, 3));
        const std::int32_t x = any(-40, 100), y = any(-6, 14);
        // Mostly rectangles inside the source, some anywhere.
        TRect rect{any(-2, 82), any(-2, 13), any(-2, 82), any(-2, 13)};
        if (rng() % 5 != 0) {
          rect.Left = any(0, src.Width() - 1);
          rect.Right = any(rect.Left, src.Width());
          rect.Top = any(0, src.Height() - 1);
          rect.Bottom = any(rect.Top, src.Height());
        }
        if (round % 3 == 2 && rng() % 2) std::swap(rect.Left, rect.Right);
        const std::int32_t alpha = any(0, 255);
        TALPHA16 a;
        a.MaskColor = PairOf(mask);
        switch (round % 3) {
          case 0:
            a.Blend50Locked(fast.Lock(), x, y, src.Lock(), rect, mode);
            alpha16_reference::Blend50Locked(a.MaskColor, slow.Lock(), x, y, src.Lock(), rect, mode);
            break;
          case 1:
            a.BlendAlphaLocked(fast.Lock(), x, y, src.Lock(), rect, alpha, mode);
            alpha16_reference::BlendAlphaLocked(a.MaskColor, slow.Lock(), x, y, src.Lock(), rect, alpha, mode);
            break;
          default: {
            const std::uint32_t color = rng() & 0xFFFFFF;
            a.AlphaFillLocked(fast.Lock(), rect, color, mode);
            alpha16_reference::AlphaFillLocked(slow.Lock(), rect, color, mode);
            break;
          }
        }
        ASSERT_EQ(fast.Pixels(), slow.Pixels()) << "round " << round << " mode " << int(mode);
      }
    }
  }
  UseBlendLanes(0);
}

// The sprite paths of every width against the reference: sprites as wide as
// a step and narrower or wider ones, odd widths, cut at each edge and corner,
// over pairs the modes skip, at the alpha extremes; one call each and as one batch.
TEST(Alpha16, SpritesAtTheEdgesMatchTheReference) {
  struct TCase {
    std::int32_t X, Y;
    TRect Rect;
  };
  const TCase cases[] = {
      {10, 4, {0, 0, 32, 32}},     // a whole flash inside
      {-5, 4, {0, 0, 32, 32}},     // cut at the left
      {50, 4, {32, 0, 64, 32}},    // cut at the right
      {10, -9, {0, 0, 32, 32}},    // cut at the top
      {10, 20, {0, 8, 32, 40}},    // cut at the bottom
      {-3, -3, {1, 0, 34, 9}},     // odd width, cut at the top left corner
      {61, 37, {3, 1, 34, 10}},    // odd width, cut at the bottom right corner
      {4, 4, {6, 6, 12, 12}},      // a ball's size
      {5, 5, {7, 7, 10, 10}},      // a spark's dot
      {62, 37, {7, 7, 10, 10}},    // a dot in the last columns and rows
      {30, 38, {7, 7, 10, 10}},    // a dot cut to two rows
      {62, 37, {7, 7, 9, 10}},     // a dot of two columns whole in the last columns and rows
      {10, 10, {77, 37, 80, 40}},  // a dot from the sheet's last columns and rows
      {10, 10, {78, 37, 81, 40}},  // a dot reaching past the sheet: nothing
      {0, 0, {0, 0, 1, 4}},        // one column: no pair
      {63, 0, {0, 0, 2, 40}},      // cut to one column
      {-20, 10, {0, 0, 48, 5}},    // cut to less than a step
      {20, 30, {16, 30, 80, 40}},  // wider than a step
  };
  std::mt19937 rng(7);
  for (const std::int32_t lanes : {4, 8, 16}) {
    if (!UseBlendLanes(lanes)) continue;
    for (TPixelFormat format : {TPixelFormat::Rgb565, TPixelFormat::Rgb555}) {
      SCOPED_TRACE(testing::Message() << lanes << " pairs a step, format " << static_cast<int>(format));
      TSurface sheet(80, 40, format), start(64, 40, format);
      const std::uint16_t mask = 0x1234;
      Scramble(sheet, rng, mask);
      Scramble(start, rng, mask);
      TALPHA16 a;
      a.MaskColor = PairOf(mask);
      std::vector<TBlendPiece> pieces;
      for (const TCase& c : cases) {
        pieces.push_back(TBlendPiece{c.X, c.Y, c.Rect});
        for (std::uint8_t mode : {BlendAdd, BlendMix, BlendSub}) {
          for (std::int32_t alpha : {0, 15, 16, 128, 255, 256}) {
            TSurface fast = start, slow = start;
            if (alpha == 128) {
              a.Blend50Locked(fast.Lock(), c.X, c.Y, sheet.Lock(), c.Rect, mode);
              alpha16_reference::Blend50Locked(a.MaskColor, slow.Lock(), c.X, c.Y, sheet.Lock(), c.Rect, mode);
            } else {
              a.BlendAlphaLocked(fast.Lock(), c.X, c.Y, sheet.Lock(), c.Rect, alpha, mode);
              alpha16_reference::BlendAlphaLocked(a.MaskColor, slow.Lock(), c.X, c.Y, sheet.Lock(), c.Rect, alpha,
                                                  mode);
            }
            ASSERT_EQ(fast.Pixels(), slow.Pixels())
                << "at " << c.X << "," << c.Y << " mode " << int(mode) << " alpha " << alpha;
          }
        }
      }
      for (std::uint8_t mode : {BlendAdd, BlendMix, BlendSub}) {
        TSurface fast = start, slow = start;
        a.Blend50ManyLocked(fast.Lock(), sheet.Lock(), pieces.data(), static_cast<std::int32_t>(pieces.size()), mode);
        for (const TBlendPiece& p : pieces) {
          alpha16_reference::Blend50Locked(a.MaskColor, slow.Lock(), p.X, p.Y, sheet.Lock(), p.Rect, mode);
        }
        ASSERT_EQ(fast.Pixels(), slow.Pixels()) << "the batch, mode " << int(mode);
      }
    }
  }
  UseBlendLanes(0);
}

// Colour fills of every width against the reference: cut at each edge,
// mirrored, odd widths, one pair, nothing left; one call each and as one batch.
TEST(Alpha16, FillsAtTheEdgesMatchTheReference) {
  const TRect cases[] = {
      {3, 2, 40, 9},     // inside, an odd width
      {-5, 3, 20, 6},    // cut at the left
      {50, 3, 90, 6},    // cut at the right
      {3, -4, 38, 2},    // cut at the top
      {3, 35, 38, 60},   // cut at the bottom
      {-9, -9, 99, 99},  // cut all round
      {40, 9, 3, 2},     // mirrored
      {10, 10, 12, 11},  // one pair (a dash of the guide line)
      {10, 10, 11, 30},  // one column: no pair
      {70, 10, 80, 20},  // wholly outside
  };
  std::mt19937 rng(9);
  for (const std::int32_t lanes : {4, 8, 16}) {
    if (!UseBlendLanes(lanes)) continue;
    for (TPixelFormat format : {TPixelFormat::Rgb565, TPixelFormat::Rgb555}) {
      SCOPED_TRACE(testing::Message() << lanes << " pairs a step, format " << static_cast<int>(format));
      TSurface start(64, 40, format);
      Scramble(start, rng, 0x1234);
      for (std::uint8_t mode : {BlendAdd, BlendMix, BlendSub}) {
        for (std::uint32_t color : {0x000000u, 0xFF00FFu, 0xFFFFFFu}) {
          TSurface batch = start, slow = start;
          for (const TRect& r : cases) {
            TSurface fast = start, one = start;
            TALPHA16{}.AlphaFillLocked(fast.Lock(), r, color, mode);
            alpha16_reference::AlphaFillLocked(one.Lock(), r, color, mode);
            ASSERT_EQ(fast.Pixels(), one.Pixels()) << r.Left << "," << r.Top << " mode " << int(mode);
            alpha16_reference::AlphaFillLocked(slow.Lock(), r, color, mode);
          }
          TALPHA16{}.AlphaFillManyLocked(batch.Lock(), cases, static_cast<std::int32_t>(std::size(cases)), color, mode);
          ASSERT_EQ(batch.Pixels(), slow.Pixels()) << "the batch, mode " << int(mode);
        }
      }
    }
  }
  UseBlendLanes(0);
}

}  // namespace
}  // namespace tabi
