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
