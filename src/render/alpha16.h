// The 16-bit blender TALPHA16: additive light, translucency and darkening
// computed directly on locked 5-6-5 or 5-5-5 pixels, two pixels per word.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace tabi {

// Pixels go in pairs (x, x + 1) from the left edge of the rectangle; an odd
// last column is left untouched and a pair is skipped only when both of its
// source pixels match: both intended, as is the 5-6-5 add losing low bits.
//
// Blend modes: anything else draws nothing.
enum TBlendMode : std::uint8_t { BlendAdd = 0, BlendMix = 1, BlendSub = 2 };

// A pair of pixels of one word, the left pixel in the low half.
constexpr std::uint32_t PairOf(std::uint16_t pixel) { return pixel | (static_cast<std::uint32_t>(pixel) << 16); }

// One sprite of a batch: its source rectangle and where it lands.
struct TBlendPiece {
  std::int32_t X = 0, Y = 0;
  TRect Rect{};
};

class TALPHA16 {
 public:
  // Source pairs equal to this are skipped by the mixing mode.
  std::uint32_t MaskColor = 0;

  // Source rect of source blended at full weight onto target at (x, y).
  void Blend50(TSurface& target, std::int32_t x, std::int32_t y, TSurface& source, TRect sourceRect,
               std::uint8_t mode) const;
  void Blend50Locked(const TSurfaceDesc& target, std::int32_t x, std::int32_t y, const TSurfaceDesc& source,
                     TRect sourceRect, std::uint8_t mode) const;
  // Blend50Locked of each piece in turn, in one call (the many small sparks).
  void Blend50ManyLocked(const TSurfaceDesc& target, const TSurfaceDesc& source, const TBlendPiece* pieces,
                         std::int32_t count, std::uint8_t mode) const;
  // The same weighted by alpha div 16 sixteenths (0 draws nothing).
  void BlendAlpha(TSurface& target, std::int32_t x, std::int32_t y, TSurface& source, TRect sourceRect,
                  std::int32_t alpha, std::uint8_t mode) const;
  void BlendAlphaLocked(const TSurfaceDesc& target, std::int32_t x, std::int32_t y, const TSurfaceDesc& source,
                        TRect sourceRect, std::int32_t alpha, std::uint8_t mode) const;
  // One colour 0x00RRGGBB blended over the rectangle (mirrored rectangles normalised).
  void AlphaFill(TSurface& target, TRect rect, std::uint32_t color, std::uint8_t mode) const;
  void AlphaFillLocked(const TSurfaceDesc& target, TRect rect, std::uint32_t color, std::uint8_t mode) const;
  // AlphaFillLocked of each rectangle in turn, in one call (the shadows, the guide line).
  void AlphaFillManyLocked(const TSurfaceDesc& target, const TRect* rects, std::int32_t count, std::uint32_t color,
                           std::uint8_t mode) const;
  // MaskColor := the pixel at (x, y) in both halves.
  void SetMaskFromPixel(const TSurface& surface, std::int32_t x, std::int32_t y);
};

// Pixel pairs per vector step: 4, 8 or 16 where the processor has them, 0
// for the widest it has (the default). For the tests and the benchmarks;
// false when the processor lacks that width.
bool UseBlendLanes(std::int32_t lanes);

}  // namespace tabi
