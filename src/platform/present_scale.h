// The picture on its way to the window: 16-bit pixels widened to the
// window's format and scaled nearest-neighbour, straight from the small
// picture, whole-number factors by fast loops of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_picture.h"

namespace tabi::platform {

// The 32-bit orders windows and textures come in.
enum class TOrder32 : std::uint8_t { Xrgb, Xbgr };

// Rows of pixels to draw on; Pitch counts pixels.
template <class T>
struct TPixelTarget {
  T* Pixels = nullptr;
  std::int32_t Pitch = 0;
  std::int32_t Width = 0, Height = 0;
};

// A 5-6-5 pixel as 8-bit channels exactly as SDL widens it (its tables are
// x * 255 / 31 for five bits and a slightly different rounding for six).
inline std::uint32_t Widen565(std::uint16_t p, TOrder32 order) {
  const std::uint32_t r = ((p >> 11) * 1053u) >> 7, g = (((p >> 5) & 63u) * 4139u) >> 10, b = ((p & 31u) * 1053u) >> 7;
  return order == TOrder32::Xrgb ? 0xFF000000u | (r << 16) | (g << 8) | b : 0xFF000000u | (b << 16) | (g << 8) | r;
}

// Where a screen of this size shows in a window of this size: as large as
// fits with its aspect kept, centred, black bars on the other sides.
TRect FitViewport(std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t windowWidth,
                  std::int32_t windowHeight);

// Only some rows again: the picture rows that changed since the target was
// drawn with the same layout (Changed[row] != 0); the target rows drawn are
// added to Drawn as bands. Without Changed, everything is drawn.
struct TRowUpdate {
  const std::vector<std::uint8_t>* Changed = nullptr;
  std::vector<TRect>* Drawn = nullptr;
};

// The layout scaled onto the viewport of the target; nothing outside the
// viewport is touched.
void ScaleLayout(const TScreenLayout& layout, TPixelTarget<std::uint32_t> target, TRect viewport, TOrder32 order,
                 TRowUpdate rows = {});
void ScaleLayout(const TScreenLayout& layout, TPixelTarget<std::uint16_t> target, TRect viewport, TRowUpdate rows = {});

// The whole target one colour (the black borders).
void FillTarget(TPixelTarget<std::uint32_t> target, std::uint32_t pixel);
void FillTarget(TPixelTarget<std::uint16_t> target, std::uint16_t pixel);

// The picture widened to 32 bits at the same size (a renderer's texture).
void WidenPicture(const TSurface& picture, TPixelTarget<std::uint32_t> target, TOrder32 order);

}  // namespace tabi::platform
