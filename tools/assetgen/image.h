// A true-colour picture to draw sheets on, colour helpers and the BMP writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheetlayout/sheet_layout.h"

namespace tabi::assetgen {

using namespace tabi::sheets;

// 0xRRGGBB; 0 is the key (transparent) colour of every sheet.
using TColor = std::uint32_t;
inline constexpr TColor Key = 0;
// The darkest colour a picture may use: still not black after 5-6-5.
inline constexpr TColor NearBlack = 0x080810;

constexpr TColor Rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<TColor>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return c(r) << 16 | c(g) << 8 | c(b);
}
constexpr int Red(TColor c) { return static_cast<int>(c >> 16 & 255); }
constexpr int Green(TColor c) { return static_cast<int>(c >> 8 & 255); }
constexpr int Blue(TColor c) { return static_cast<int>(c & 255); }

// Hue in degrees, saturation and value 0..1.
TColor Hsv(double hue, double sat, double val);
// a + (b - a) * t, channel by channel.
TColor Mix(TColor a, TColor b, double t);
// Multiplies every channel (values above 1 lighten toward white).
TColor Shade(TColor c, double f);
// What the game's 16-bit surface makes of the colour, never black unless it was the key.
TColor To565(TColor c);

class TImage {
 public:
  TImage() = default;
  TImage(std::int32_t width, std::int32_t height, TColor fill = Key);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  TColor At(std::int32_t x, std::int32_t y) const;
  // Writes inside the picture only.
  void Set(std::int32_t x, std::int32_t y, TColor c);
  void Fill(TArea area, TColor c);
  void Frame(TArea area, TColor c);
  // Copies another picture to (x, y); keyed skips its key pixels.
  void Blit(const TImage& src, std::int32_t x, std::int32_t y, bool keyed = true);
  TImage Crop(TArea area) const;
  // Rounds every colour to 5-6-5 and lifts would-be blacks to NearBlack.
  void Quantize();
  // Ordered dither toward 5-6-5 steps, so that smooth gradients do not band.
  void Dither();
  // True when every pixel of the area is the key.
  bool Empty(TArea area) const;

 private:
  std::int32_t width_ = 0, height_ = 0;
  std::vector<TColor> pixels_;
};

// Bevelled box: light top-left edge, dark bottom-right edge, flat face.
void DrawBevel(TImage& img, TArea area, TColor face, int depth = 1);
// Vertical gradient from top colour to bottom colour.
void FillGradient(TImage& img, TArea area, TColor top, TColor bottom);
// Filled disc centred on (cx, cy) in pixel-centre units, shaded from a light spot.
void DrawBall(TImage& img, double cx, double cy, double radius, TColor base, TColor light);

// 24-bit BMP, bottom-up rows.
std::vector<std::uint8_t> EncodeBmp(const TImage& img);
// Writes the file, creating no directories; false on error.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tabi::assetgen
