// Lettering: text masks from the fonts, and the ways the sheets paint them.
#include "text.h"

#include <algorithm>

namespace tabi::assetgen {

// Text and glyph grids become one-bit masks here, and the masks are then painted into pictures. A
// mask knows only where ink lies; the colour comes from a TPaint asked per inked pixel in mask
// coordinates, so one mask can serve for shadow and ink alike. The two Draw functions stack such
// passes, dark first and gradient ink over it, and the order of their calls decides what stays
// visible.
TMask GridMask(const TGrid& grid) {
  TMask m(grid.Width, grid.Height);
  for (std::int32_t y = 0; y < grid.Height; ++y)
    for (std::int32_t x = 0; x < grid.Width; ++x)
      if (grid.Ink(x, y)) m.Set(x, y);
  return m;
}

TMask TextMask(const TAssets& assets, const std::string& text, TFont font, int advance, int sx, int sy) {
  const int cellH = font == TFont::Main ? 8 : 5;
  // Two characters at advance 8 and sx 2 give a mask 32 wide, the second glyph starting at 16. Ink
  // beyond the last cell is dropped by Set.
  TMask m(static_cast<std::int32_t>(text.size()) * advance * sx, cellH * sy);
  std::int32_t pen = 0;
  for (char ch : text) {
    const TGrid& g = font == TFont::Main ? assets.Glyph(static_cast<unsigned char>(ch)) : assets.MiniGlyph(ch);
    for (std::int32_t y = 0; y < g.Height; ++y)
      for (std::int32_t x = 0; x < g.Width; ++x)
        if (g.Ink(x, y))
          for (int j = 0; j < sy; ++j)
            for (int i = 0; i < sx; ++i) m.Set(pen + x * sx + i, y * sy + j);
    pen += advance * sx;
  }
  return m;
}

// The result is two pixels larger each way, and its (0, 0) stands for (-1, -1) of the mask, so
// callers must draw it one pixel up and left.
TMask Outline(const TMask& mask) {
  TMask out(mask.Width + 2, mask.Height + 2);
  for (std::int32_t y = -1; y <= mask.Height; ++y)
    for (std::int32_t x = -1; x <= mask.Width; ++x) {
      if (mask.At(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || mask.At(x + dx, y + dy);
      if (near) out.Set(x + 1, y + 1);
    }
  return out;
}

std::int32_t InkWidth(const TMask& mask) {
  std::int32_t w = 0;
  for (std::int32_t y = 0; y < mask.Height; ++y)
    for (std::int32_t x = 0; x < mask.Width; ++x)
      if (mask.At(x, y)) w = std::max(w, x + 1);
  return w;
}

void PaintMask(TImage& img, std::int32_t x, std::int32_t y, const TMask& mask, const TPaint& paint) {
  for (std::int32_t j = 0; j < mask.Height; ++j)
    for (std::int32_t i = 0; i < mask.Width; ++i)
      if (mask.At(i, j)) img.Set(x + i, y + j, paint(i, j));
}

TPaint Solid(TColor c) {
  return [c](std::int32_t, std::int32_t) { return c; };
}

TPaint Gradient(std::vector<TColor> stops, std::int32_t height) {
  return [stops = std::move(stops), height](std::int32_t, std::int32_t y) {
    if (stops.size() == 1 || height <= 1) return stops.front();
    // Three stops over height 5 give row 3 the value 1.5: halfway between the second and third
    // stop.
    const double t =
        std::clamp(static_cast<double>(y) / (height - 1), 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    // On the last row t equals the index of the last stop; the limit keeps i + 1 inside the list.
    const std::size_t i = std::min(stops.size() - 2, static_cast<std::size_t>(t));
    return Mix(stops[i], stops[i + 1], t - static_cast<double>(i));
  };
}

void DrawShadowText(TImage& img, std::int32_t x, std::int32_t y, const TAssets& assets, const std::string& text,
                    TFont font, TColor top, TColor bottom, int advance) {
  if (advance == 0) advance = font == TFont::Main ? 8 : 4;
  const TMask m = TextMask(assets, text, font, advance);
  PaintMask(img, x + 1, y + 1, m, Solid(NearBlack));
  // Rows past the gradient's height are clamped, so row 7 of a main glyph takes the bottom colour.
  PaintMask(img, x, y, m, Gradient({top, bottom}, font == TFont::Main ? 7 : 5));
}

void DrawOutlinedText(TImage& img, std::int32_t x, std::int32_t y, const TMask& mask,
                      const std::vector<TColor>& stops) {
  PaintMask(img, x - 1, y - 1, Outline(mask), Solid(NearBlack));
  PaintMask(img, x, y, mask, Gradient(stops, mask.Height));
  // A light rim on the top edge of every stroke.
  for (std::int32_t j = 0; j < mask.Height; ++j)
    for (std::int32_t i = 0; i < mask.Width; ++i)
      if (mask.At(i, j) && !mask.At(i, j - 1))
        img.Set(x + i, y + j, Mix(Gradient(stops, mask.Height)(i, j), 0xFFFFFF, 0.6));
}

}  // namespace tabi::assetgen
