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

}  // namespace
}  // namespace tabi
