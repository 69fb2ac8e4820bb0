// Lettering for the sheets: masks of text in the two fonts, painted with
// gradients, shadows and outlines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets.h"

namespace tabi::assetgen {

struct TMask {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint8_t> Bits;
  TMask() = default;
  TMask(std::int32_t w, std::int32_t h) : Width(w), Height(h), Bits(static_cast<std::size_t>(w) * h, 0) {}
  bool At(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height && Bits[static_cast<std::size_t>(y) * Width + x];
  }
  void Set(std::int32_t x, std::int32_t y) {
    if (x >= 0 && y >= 0 && x < Width && y < Height) Bits[static_cast<std::size_t>(y) * Width + x] = 1;
  }
};

enum class TFont { Main, Mini };

// The text's ink, glyphs advance pixels apart, each pixel scaled sx by sy.
TMask TextMask(const TAssets& assets, const std::string& text, TFont font, int advance, int sx = 1, int sy = 1);
TMask GridMask(const TGrid& grid);
// The pixels next to the mask (8 neighbours) that are not in it.
TMask Outline(const TMask& mask);
// Width in pixels of the ink (rightmost inked column + 1).
std::int32_t InkWidth(const TMask& mask);

using TPaint = std::function<TColor(std::int32_t x, std::int32_t y)>;
// Paints the mask's pixels at (x, y) with the colour the paint gives for each (mask coordinates).
void PaintMask(TImage& img, std::int32_t x, std::int32_t y, const TMask& mask, const TPaint& paint);
TPaint Solid(TColor c);
// A vertical gradient over rows 0..height-1 through the given stops.
TPaint Gradient(std::vector<TColor> stops, std::int32_t height);

// Game-font text: gradient ink with a near-black shadow one pixel right and down.
void DrawShadowText(TImage& img, std::int32_t x, std::int32_t y, const TAssets& assets, const std::string& text,
                    TFont font, TColor top, TColor bottom, int advance = 0);
// Large lettering: gradient ink, near-black outline, a light top edge.
void DrawOutlinedText(TImage& img, std::int32_t x, std::int32_t y, const TMask& mask, const std::vector<TColor>& stops);

}  // namespace tabi::assetgen
