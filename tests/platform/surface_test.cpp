// Fills and copies on memory surfaces: clipping and the colour key.
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace tabi {
namespace {

TEST(Surface, FillIsClippedToTheSurface) {
  TSurface s(4, 3);
  s.Fill(TRect{-2, 1, 2, 10}, 7);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(s.ReadPixel(x, y), (y >= 1 && x < 2) ? 7 : 0) << x << "," << y;
}

TEST(Surface, KeyedCopySkipsKeyAndClipsBothSides) {
  TSurface src(3, 2);
  src.SetColorKey(9);
  const std::uint16_t pix[] = {1, 9, 3, 4, 5, 9};
  std::copy(std::begin(pix), std::end(pix), src.Pixels().begin());
  TSurface dst(3, 3);
  dst.Fill(TRect{0, 0, 3, 3}, 8);
  // Poke out on the left and at the bottom: only (1..2, 2) of the target change.
  dst.CopyRect(-1, 2, src, TRect{0, 0, 3, 2}, true);
  EXPECT_EQ(dst.ReadPixel(0, 2), 8);  // source (1,0) is the key
  EXPECT_EQ(dst.ReadPixel(1, 2), 3);
  EXPECT_EQ(dst.ReadPixel(2, 2), 8);
  dst.CopyRect(0, 0, src, TRect{0, 0, 3, 2}, false);
  EXPECT_EQ(dst.ReadPixel(1, 0), 9);
}

TEST(Surface, ColorOfPacksBothFormats) {
  EXPECT_EQ(TSurface(1, 1).ColorOf(0, 255, 255, 255), 0xFFFF);
  EXPECT_EQ(TSurface(1, 1).ColorOf(0, 0, 0, 128), 0x0010);
  EXPECT_EQ(TSurface(1, 1, TPixelFormat::Rgb555).ColorOf(0, 255, 0, 0), 0x7C00);
}

}  // namespace
}  // namespace tabi

namespace tabi {
namespace {

TEST(Surface, ScaledCopyIsNearestNeighbourAndKeyed) {
  TSurface src(2, 2);
  src.SetColorKey(0);
  src.Pixels() = {1, 2, 3, 0};
  TSurface dst(5, 4);
  dst.Fill(TRect{0, 0, 5, 4}, 9);
  dst.CopyRectScaled(TRect{-1, 0, 5, 4}, src, TRect{0, 0, 2, 2});
  // Target columns -1..4 map to source 0,0,0,1,1,1; rows 0..3 to 0,0,1,1.
  const std::uint16_t want[4][5] = {{1, 1, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 9, 9, 9}, {3, 3, 9, 9, 9}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.ReadPixel(x, y), want[y][x]) << x << "," << y;
  dst.CopyRectScaledOpaque(TRect{0, 0, 4, 4}, src, TRect{0, 0, 2, 2});
  EXPECT_EQ(dst.ReadPixel(3, 3), 0);
}

}  // namespace
}  // namespace tabi

namespace tabi {
namespace {

// Fill and CopyRect against the plain per-pixel rule, over rectangles and
// positions that reach past every edge, are empty or are turned inside out.
TEST(Surface, ClippingMatchesThePixelByPixelRule) {
  std::uint32_t seed = 12345;
  const auto next = [&](std::int32_t lo, std::int32_t hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  const auto randomRect = [&] { return TRect{next(-6, 12), next(-6, 12), next(-6, 14), next(-6, 14)}; };
  TSurface src(7, 5);
  for (std::int32_t i = 0; i < 35; ++i)
    src.Pixels()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(100 + i % 9);
  src.SetColorKey(104);
  for (int round = 0; round < 3000; ++round) {
    TSurface dst(9, 6), want(9, 6);
    for (std::int32_t i = 0; i < 54; ++i)
      dst.Pixels()[static_cast<std::size_t>(i)] = want.Pixels()[static_cast<std::size_t>(i)] =
          static_cast<std::uint16_t>(i);
    const TRect r = randomRect();
    const std::int32_t x = next(-10, 12), y = next(-10, 10);
    const bool keyed = round % 2 == 0;
    if (round % 3 == 0) {
      dst.Fill(r, 7);
      for (std::int32_t py = r.Top; py < r.Bottom; ++py)
        for (std::int32_t px = r.Left; px < r.Right; ++px) want.WritePixel(px, py, 7);
    } else {
      dst.CopyRect(x, y, src, r, keyed);
      for (std::int32_t sy = std::max(r.Top, 0); sy < std::min(r.Bottom, src.Height()); ++sy)
        for (std::int32_t sx = std::max(r.Left, 0); sx < std::min(r.Right, src.Width()); ++sx)
          if (!keyed || src.ReadPixel(sx, sy) != src.ColorKey())
            want.WritePixel(x + sx - r.Left, y + sy - r.Top, src.ReadPixel(sx, sy));
    }
    ASSERT_EQ(dst.Pixels(), want.Pixels()) << "round " << round << " rect " << r.Left << "," << r.Top << "," << r.Right
                                           << "," << r.Bottom << " at " << x << "," << y;
  }
}

// Fills of whole rows (one run) and of parts of rows, cut at each edge, on
// a surface of odd width, against the pixel-by-pixel rule.
TEST(Surface, FillsAtTheEdgesMatchThePixelByPixelRule) {
  const TRect cases[] = {
      {0, 0, 19, 7},    // the whole surface
      {-4, -3, 25, 2},  // whole rows, cut at the left, top and right
      {0, 5, 19, 12},   // whole rows, cut at the bottom
      {-1, 3, 30, 4},   // one whole row
      {-2, -2, 3, 9},   // part rows, cut at the left, top and bottom
      {11, 1, 40, 6},   // part rows, cut at the right
      {5, 2, 14, 3},    // nine pixels of one row
      {18, 0, 19, 7},   // the last column
  };
  for (const TRect& r : cases) {
    TSurface s(19, 7), want(19, 7);
    for (std::int32_t i = 0; i < 19 * 7; ++i)
      s.Pixels()[static_cast<std::size_t>(i)] = want.Pixels()[static_cast<std::size_t>(i)] =
          static_cast<std::uint16_t>(i);
    s.Fill(r, 0xBEEF);
    for (std::int32_t y = r.Top; y < r.Bottom; ++y)
      for (std::int32_t x = r.Left; x < r.Right; ++x) want.WritePixel(x, y, 0xBEEF);
    EXPECT_EQ(s.Pixels(), want.Pixels()) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

}  // namespace
}  // namespace tabi

namespace tabi {
namespace {

// Scaled copies against the rule itself: target pixel i takes source pixel
// i * source size / target size, over rectangles that shrink, grow, stick out
// of either surface or are empty.
TEST(Surface, ScaledCopiesMatchThePixelByPixelRule) {
  std::uint32_t seed = 777;
  const auto next = [&](std::int32_t lo, std::int32_t hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  TSurface src(23, 17);
  for (std::uint16_t& p : src.Pixels()) p = static_cast<std::uint16_t>(next(0, 5));
  src.SetColorKey(0);
  for (int round = 0; round < 3000; ++round) {
    const bool keyed = round % 2 == 0;
    const TRect to{next(-20, 40), next(-20, 40), next(-20, 60), next(-20, 60)};
    const TRect from{next(-5, 20), next(-5, 15), next(-5, 30), next(-5, 25)};
    TSurface dst(37, 29);
    dst.Fill(TRect{0, 0, 37, 29}, 9);
    TSurface want = dst;
    if (to.Width() > 0 && to.Height() > 0 && from.Width() > 0 && from.Height() > 0) {
      for (std::int32_t y = std::max(to.Top, 0); y < std::min(to.Bottom, 29); ++y)
        for (std::int32_t x = std::max(to.Left, 0); x < std::min(to.Right, 37); ++x) {
          const std::int32_t sx = from.Left + (x - to.Left) * from.Width() / to.Width();
          const std::int32_t sy = from.Top + (y - to.Top) * from.Height() / to.Height();
          if (sx < 0 || sy < 0 || sx >= 23 || sy >= 17) continue;
          if (!keyed || src.ReadPixel(sx, sy) != 0) want.WritePixel(x, y, src.ReadPixel(sx, sy));
        }
    }
    if (keyed)
      dst.CopyRectScaled(to, src, from);
    else
      dst.CopyRectScaledOpaque(to, src, from);
    ASSERT_EQ(dst.Pixels(), want.Pixels()) << "round " << round;
  }
}

// Keyed scaled copies whose rows repeat, cut at each edge, of odd widths,
// against the rule applied pixel by pixel in drawing order; also from a
// surface onto itself, where a row read can already hold what was drawn.
TEST(Surface, ScaledKeyedCopiesAtTheEdgesMatchThePixelByPixelRule) {
  struct TCase {
    TRect To, From;
  };
  const TCase cases[] = {
      {{2, 3, 34, 27}, {1, 1, 9, 7}},      // grown four times across, rows repeat
      {{-5, 2, 20, 20}, {0, 0, 8, 6}},     // cut at the left
      {{20, 2, 45, 20}, {0, 0, 8, 6}},     // cut at the right
      {{2, -7, 21, 14}, {0, 0, 7, 9}},     // cut at the top, odd widths
      {{2, 20, 21, 40}, {3, 2, 16, 15}},   // cut at the bottom
      {{-3, -3, 40, 32}, {0, 0, 23, 17}},  // cut all round
      {{1, 1, 8, 6}, {0, 0, 23, 17}},      // shrunk
      {{0, 0, 37, 29}, {-4, -3, 27, 20}},  // a source rectangle past every edge of the source
  };
  TSurface src(23, 17);
  for (std::int32_t i = 0; i < 23 * 17; ++i)
    src.Pixels()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i % 7);
  src.SetColorKey(0);
  // Target pixel (x, y) takes source pixel i * source size / target size, read from read at the time.
  const auto byRule = [](TSurface& target, const TSurface& read, TRect to, TRect from) {
    for (std::int32_t y = std::max(to.Top, 0); y < std::min(to.Bottom, target.Height()); ++y)
      for (std::int32_t x = std::max(to.Left, 0); x < std::min(to.Right, target.Width()); ++x) {
        const std::int32_t sx = from.Left + (x - to.Left) * from.Width() / to.Width();
        const std::int32_t sy = from.Top + (y - to.Top) * from.Height() / to.Height();
        if (sx < 0 || sy < 0 || sx >= read.Width() || sy >= read.Height()) continue;
        const std::uint16_t p = read.ReadPixel(sx, sy);
        if (p != read.ColorKey()) target.WritePixel(x, y, p);
      }
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.To.Left << "," << c.To.Top << " from " << c.From.Left << ","
                                    << c.From.Top);
    TSurface dst(37, 29);
    for (std::int32_t i = 0; i < 37 * 29; ++i)
      dst.Pixels()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(100 + i % 11);
    dst.SetColorKey(0);
    TSurface want = dst;
    dst.CopyRectScaled(c.To, src, c.From);
    byRule(want, src, c.To, c.From);
    EXPECT_EQ(dst.Pixels(), want.Pixels());
    TSurface self = src, selfWant = src;
    self.CopyRectScaled(c.To, self, c.From);
    byRule(selfWant, selfWant, c.To, c.From);
    EXPECT_EQ(self.Pixels(), selfWant.Pixels()) << "onto itself";
  }
}

}  // namespace
}  // namespace tabi
