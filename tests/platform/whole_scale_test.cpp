// Whole-number scaling: for every mode, stretched or centred, and windows
// larger or smaller than the mode, each picture pixel becomes k x k window
// pixels, centred, black around it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/present_scale.h"
#include "platform/screen_picture.h"
#include "platform/whole_scale.h"

namespace tabi::platform {
namespace {

TSurface Noise(std::uint32_t seed) {
  TSurface s(320, 240);
  std::mt19937 rng(seed);
  // Never black, so that the picture cannot pass for a border.
  for (std::uint16_t& p : s.Pixels()) p = static_cast<std::uint16_t>(rng() | 0x0801);
  return s;
}

// The screen as the main loop leaves it: the picture stretched over the mode
// or copied to its centre, optionally with a line on every odd row.
void DrawFrame(TScreenPicture& screen, const TSurface& picture, std::int32_t w, std::int32_t h, bool stretched,
               bool lines = false) {
  screen.Resize(w, h);
  screen.Fill(TRect{0, 0, w, h}, 0);
  if (stretched) {
    screen.Stretch(picture, TRect{0, 0, w, h});
  } else {
    screen.Copy(picture, (w - 320) / 2, (h - 240) / 2);
  }
  for (std::int32_t y = 1; lines && y < h; y += 2) screen.Fill(TRect{0, y, w, y + 1}, 0);
}

// The window's pixels as the presenter scales the screen onto them.
std::vector<std::uint32_t> Window(const TScreenPicture& screen, std::int32_t w, std::int32_t h) {
  TScreenLayout layout, scaled;
  screen.Layout(layout);
  const TRect viewport = WholeNumberViewport(layout, w, h);
  LayoutInViewport(layout, viewport, scaled);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0xFF000000u);
  ScaleLayout(scaled, TPixelTarget<std::uint32_t>{out.data(), w, w, h}, viewport, TOrder32::Xrgb);
  return out;
}

TEST(WholeScale, EveryPicturePixelIsASquareOfWholeWindowPixels) {
  const struct {
    std::int32_t ModeWidth, ModeHeight;
    bool Stretched;
    std::int32_t WindowWidth, WindowHeight;
    TRect Picture;  // where the picture lands in the window
  } cases[] = {
      // 1280x800 fitted shows runs of 3 and 4 pixels; whole numbers: 960x720 in the middle.
      {320, 240, false, 1280, 800, {160, 40, 1120, 760}},
      {640, 480, true, 1280, 800, {160, 40, 1120, 760}},
      {800, 600, true, 1280, 800, {160, 40, 1120, 760}},  // the mode itself stretches by 2.5
      {1024, 768, true, 1280, 800, {160, 40, 1120, 760}},
      {1024, 768, true, 1920, 1080, {320, 60, 1600, 1020}},
      {320, 240, false, 1000, 700, {180, 110, 820, 590}},
      {320, 240, false, 320, 240, {0, 0, 320, 240}},
      // Centred: the mode's screen at a whole number, the picture at its middle.
      {640, 480, false, 1280, 800, {480, 280, 800, 520}},
      {640, 480, false, 1920, 1080, {640, 300, 1280, 780}},
      // A window smaller than the mode: the picture still whole and in the middle.
      {1024, 768, false, 800, 600, {240, 180, 560, 420}},
  };
  const TSurface picture = Noise(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ModeWidth << "x" << c.ModeHeight << (c.Stretched ? " stretched" : " centred")
                                    << " in " << c.WindowWidth << "x" << c.WindowHeight);
    TScreenPicture screen;
    DrawFrame(screen, picture, c.ModeWidth, c.ModeHeight, c.Stretched);
    const std::vector<std::uint32_t> window = Window(screen, c.WindowWidth, c.WindowHeight);
    const std::int32_t k = c.Picture.Width() / 320;
    ASSERT_EQ(c.Picture.Height(), 240 * k);
    std::int32_t wrong = 0;
    for (std::int32_t y = 0; y < c.WindowHeight; ++y) {
      for (std::int32_t x = 0; x < c.WindowWidth; ++x) {
        const bool inside = x >= c.Picture.Left && x < c.Picture.Right && y >= c.Picture.Top && y < c.Picture.Bottom;
        const std::uint32_t want =
            inside ? Widen565(picture.ReadPixel((x - c.Picture.Left) / k, (y - c.Picture.Top) / k), TOrder32::Xrgb)
                   : 0xFF000000u;
        if (window[static_cast<std::size_t>(y) * c.WindowWidth + x] != want && ++wrong <= 3)
          ADD_FAILURE() << "window pixel (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(WholeScale, ScanLinesDarkenTheSameShareOfEveryPictureRow) {
  // 640x480 with lines on its odd rows, three times the picture: each picture
  // row is two screen rows over three window rows, the last one the line's.
  const TSurface picture = Noise(5);
  TScreenPicture screen;
  DrawFrame(screen, picture, 640, 480, true, true);
  const std::vector<std::uint32_t> window = Window(screen, 960, 720);
  for (std::int32_t row = 0; row < 240; ++row) {
    for (std::int32_t x : {0, 479, 959}) {
      const std::uint32_t lit = Widen565(picture.ReadPixel(x / 3, row), TOrder32::Xrgb);
      EXPECT_EQ(window[static_cast<std::size_t>(3 * row) * 960 + x], lit) << "row " << row;
      EXPECT_EQ(window[static_cast<std::size_t>(3 * row + 1) * 960 + x], lit) << "row " << row;
      EXPECT_EQ(window[static_cast<std::size_t>(3 * row + 2) * 960 + x], 0xFF000000u) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace tabi::platform
