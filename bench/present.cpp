// The cost of getting the picture to a window without a GPU: the small
// picture scaled onto a 32-bit framebuffer, for every mode and window size.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/present_scale.h"
#include "platform/screen_picture.h"
#include "platform/whole_scale.h"

namespace tabi::platform {
namespace {

// A mode-sized screen holding a noisy picture, stretched or centred.
void FillScreen(TScreenPicture& screen, std::int32_t mode, std::int32_t modeHeight, bool stretch) {
  TSurface picture(320, 240);
  std::mt19937 rng(1);
  for (std::uint16_t& p : picture.Pixels()) p = static_cast<std::uint16_t>(rng());
  screen.Resize(mode, modeHeight);
  if (stretch)
    screen.Stretch(picture, TRect{0, 0, mode, modeHeight});
  else
    screen.Copy(picture, (mode - 320) / 2, (modeHeight - 240) / 2);
}

// Mode width, stretched, scan lines, window width (height in proportion).
void BM_ScaleToWindow(benchmark::State& state) {
  const auto mode = static_cast<std::int32_t>(state.range(0));
  const bool stretch = state.range(1) != 0, lines = state.range(2) != 0;
  const auto window = static_cast<std::int32_t>(state.range(3));
  const std::int32_t modeHeight = mode * 3 / 4, windowHeight = window * 3 / 4;
  TScreenPicture screen;
  FillScreen(screen, mode, modeHeight, stretch);
  for (std::int32_t y = 0; lines && y < modeHeight; y += 2) screen.Fill(TRect{0, y, mode, y + 1}, 0);
  TScreenLayout layout;
  screen.Layout(layout);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(window) * windowHeight);
  const TRect viewport = FitViewport(mode, modeHeight, window, windowHeight);
  for (auto _ : state) {
    ScaleLayout(layout, TPixelTarget<std::uint32_t>{out.data(), window, window, windowHeight}, viewport,
                TOrder32::Xrgb);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleToWindow)
    ->ArgNames({"mode", "stretch", "lines", "window"})
    ->Args({320, 0, 0, 320})
    ->Args({640, 1, 0, 640})
    ->Args({640, 1, 1, 640})
    ->Args({640, 0, 0, 640})
    ->Args({800, 1, 0, 800})
    ->Args({1024, 1, 0, 1024})
    ->Args({640, 1, 0, 1280})
    ->Args({640, 1, 0, 1440})
    ->Unit(benchmark::kMicrosecond);

// Whole-number scaling, the placement worked out each frame as the presenter
// does: mode width, stretched, window width and height.
void BM_ScaleWholeNumber(benchmark::State& state) {
  const auto mode = static_cast<std::int32_t>(state.range(0));
  const bool stretch = state.range(1) != 0;
  const auto width = static_cast<std::int32_t>(state.range(2)), height = static_cast<std::int32_t>(state.range(3));
  const std::int32_t modeHeight = mode * 3 / 4;
  TScreenPicture screen;
  FillScreen(screen, mode, modeHeight, stretch);
  TScreenLayout layout, scaled;
  screen.Layout(layout);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    const TRect viewport = WholeNumberViewport(layout, width, height);
    LayoutInViewport(layout, viewport, scaled);
    ScaleLayout(scaled, TPixelTarget<std::uint32_t>{out.data(), width, width, height}, viewport, TOrder32::Xrgb);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleWholeNumber)
    ->ArgNames({"mode", "stretch", "width", "height"})
    ->Args({320, 0, 1280, 800})
    ->Args({800, 1, 1280, 800})
    ->Args({640, 1, 1920, 1080})
    ->Args({1024, 0, 1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tabi::platform
