// True-colour pictures, colour helpers and the 24-bit BMP writer.
#include "image.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tabi::assetgen {

// Provides the colour arithmetic, the pixel container, a few shaded shapes and the BMP output that
// the sheet generators build on. Shapes and copies write through Set and read through At, so
// coordinates off the picture are harmless: writes vanish and reads give the key. Results are
// packed by Rgb, which clamps each channel, so the helpers may overshoot 0 to 255. Dither has to
// run before Quantize, because its small offsets only matter while the low bits are still there.
TColor Hsv(double hue, double sat, double val) {
  hue = std::fmod(hue, 360.0);
  if (hue < 0) hue += 360.0;
  const double c = val * sat;
  const double h = hue / 60.0;
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  const double m = val - c;
  auto to = [m](double v) { return static_cast<int>(std::nearbyint((v + m) * 255.0)); };
  return Rgb(to(r), to(g), to(b));
}

TColor Mix(TColor a, TColor b, double t) {
  // t is not limited here: values outside 0 to 1 extrapolate until Rgb clamps them.
  auto ch = [t](int x, int y) { return static_cast<int>(std::nearbyint(x + (y - x) * t)); };
  return Rgb(ch(Red(a), Red(b)), ch(Green(a), Green(b)), ch(Blue(a), Blue(b)));
}

TColor Shade(TColor c, double f) {
  if (f <= 1.0) {
    auto ch = [f](int v) { return static_cast<int>(std::nearbyint(v * f)); };
    return Rgb(ch(Red(c)), ch(Green(c)), ch(Blue(c)));
  }
  // Above 1 the excess is the share of white: with f = 1.6 a channel of 100 becomes 100 + 155 *
  // 0.6 = 193, and f = 2 or more is pure white.
  return Mix(c, 0xFFFFFF, std::min(1.0, f - 1.0));
}

TColor To565(TColor c) {
  if (c == Key) return Key;
  const int r = Red(c) >> 3, g = Green(c) >> 2, b = Blue(c) >> 3;
  // A very dark colour would lose all its bits and turn into the key. The recursion ends at once,
  // since NearBlack keeps 1, 2 and 2 in its three channels and maps to itself.
  if (r == 0 && g == 0 && b == 0) return To565(NearBlack);
  // Repeats the top bits in the low ones so that full intensity survives: 31 becomes 248 | 7 =
  // 255.
  return Rgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

TImage::TImage(std::int32_t width, std::int32_t height, TColor fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

TColor TImage::At(std::int32_t x, std::int32_t y) const {
  // Reading outside as key makes Crop pad with transparency and Empty treat the outside as blank.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Key;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void TImage::Set(std::int32_t x, std::int32_t y, TColor c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void TImage::Fill(TArea area, TColor c) {
  for (std::int32_t y = area.Top; y < area.Bottom; ++y)
    for (std::int32_t x = area.Left; x < area.Right; ++x) Set(x, y, c);
}

void TImage::Frame(TArea a, TColor c) {
  for (std::int32_t x = a.Left; x < a.Right; ++x) Set(x, a.Top, c), Set(x, a.Bottom - 1, c);
  for (std::int32_t y = a.Top; y < a.Bottom; ++y) Set(a.Left, y, c), Set(a.Right - 1, y, c);
}

void TImage::Blit(const TImage& src, std::int32_t x, std::int32_t y, bool keyed) {
  for (std::int32_t j = 0; j < src.Height(); ++j)
    for (std::int32_t i = 0; i < src.Width(); ++i) {
      const TColor c = src.At(i, j);
      // An unkeyed copy also writes key pixels, and so can erase what was there.
      if (!keyed || c != Key) Set(x + i, y + j, c);
    }
}

TImage TImage::Crop(TArea a) const {
  TImage out(a.Width(), a.Height());
  for (std::int32_t y = 0; y < a.Height(); ++y)
    for (std::int32_t x = 0; x < a.Width(); ++x) out.Set(x, y, At(a.Left + x, a.Top + y));
  return out;
}

void TImage::Quantize() {
  for (TColor& c : pixels_) c = To565(c);
}

void TImage::Dither() {
  static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (std::int32_t y = 0; y < height_; ++y)
    for (std::int32_t x = 0; x < width_; ++x) {
      TColor& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Key pixels are left alone, as an upward offset would make them visible.
      if (c == Key) continue;
      const int b = bayer[y % 4][x % 4];
      // The offsets span one quantizing step: -4 to 3 for red and blue, whose steps are 8, and -2
      // to 1 for green, whose step is 4. A cell of 10 adds 1 to red and nothing to green.
      c = Rgb(Red(c) + (b * 8) / 16 - 4, Green(c) + (b * 4) / 16 - 2, Blue(c) + (b * 8) / 16 - 4);
    }
}

bool TImage::Empty(TArea a) const {
  for (std::int32_t y = a.Top; y < a.Bottom; ++y)
    for (std::int32_t x = a.Left; x < a.Right; ++x)
      if (At(x, y) != Key) return false;
  return true;
}

void DrawBevel(TImage& img, TArea a, TColor face, int depth) {
  img.Fill(a, face);
  const TColor light = Shade(face, 1.45), dark = Shade(face, 0.55);
  for (int d = 0; d < depth; ++d) {
    const TArea r{a.Left + d, a.Top + d, a.Right - d, a.Bottom - d};
    for (std::int32_t x = r.Left; x < r.Right; ++x) img.Set(x, r.Top, light), img.Set(x, r.Bottom - 1, dark);
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) img.Set(r.Left, y, light), img.Set(r.Right - 1, y, dark);
    // The light and dark edges meet in these two corners, so both go back to the face colour. Each
    // further depth repeats this one pixel inside.
    img.Set(r.Right - 1, r.Top, face);
    img.Set(r.Left, r.Bottom - 1, face);
  }
}

void FillGradient(TImage& img, TArea a, TColor top, TColor bottom) {
  // At least 1, so a single-row area does not divide zero by zero and simply gets the top colour.
  // With 8 rows the span is 7 and the last row is exactly the bottom colour.
  const double span = std::max(1, a.Height() - 1);
  for (std::int32_t y = a.Top; y < a.Bottom; ++y)
    img.Fill({a.Left, y, a.Right, y + 1}, Mix(top, bottom, (y - a.Top) / span));
}

void DrawBall(TImage& img, double cx, double cy, double radius, TColor base, TColor light) {
  const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distances are taken from pixel centres. With centre (3, 3) and radius 3, pixel (0, 0) lies
      // about 3.5 away and is skipped, while (1, 0) at about 2.9 is drawn.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > radius) continue;
      // The light spot sits 0.35 radius up and left of the centre; the colour reaches the plain
      // base 1.4 radii from it.
      const double lx = x + 0.5 - (cx - radius * 0.35), ly = y + 0.5 - (cy - radius * 0.35);
      const double spot = std::sqrt(lx * lx + ly * ly) / (radius * 1.4);
      TColor c = Mix(light, base, std::min(1.0, spot));
      // Darkens the outermost pixel ring so the ball stands out from its background.
      if (d > radius - 1.0) c = Shade(c, 0.7);
      img.Set(x, y, c);
    }
}

std::vector<std::uint8_t> EncodeBmp(const TImage& img) {
  const std::uint32_t w = static_cast<std::uint32_t>(img.Width()), h = static_cast<std::uint32_t>(img.Height());
  // BMP rows are padded to a multiple of four bytes: w = 5 needs 15 bytes and gets a stride of 16.
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  const std::uint32_t dataSize = stride * h, fileSize = 54 + dataSize;
  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(v & 255);
    out.push_back(v >> 8 & 255);
  };
  auto u32 = [&u16](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  u32(fileSize);
  u32(0);
  // Offset of the pixels: the 14-byte file header plus the 40-byte info header that follows.
  u32(54);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(24);
  u32(0);
  u32(dataSize);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  // A positive height in the header means the bottom row is stored first, and each pixel goes out
  // as blue, green, red.
  for (std::int32_t y = img.Height() - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < img.Width(); ++x) {
      const TColor c = img.At(x, y);
      out.push_back(static_cast<std::uint8_t>(Blue(c)));
      out.push_back(static_cast<std::uint8_t>(Green(c)));
      out.push_back(static_cast<std::uint8_t>(Red(c)));
    }
    for (std::uint32_t p = w * 3; p < stride; ++p) out.push_back(0);
  }
  return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode prevents newline translation from altering the bytes; an existing file is
  // replaced.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace tabi::assetgen
