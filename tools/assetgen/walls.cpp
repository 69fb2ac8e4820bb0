// Backwall pictures, 192x224: dark patterns for the first theme, night skies
// with fireworks for the second; kept dim so that the blocks stand out.
#include <numbers>
#include <cmath>

#include "sheets.h"

namespace tabi::assetgen {

namespace {

// A small fixed generator: the same pictures on every build.
struct TLcg {
  std::uint32_t State;
  std::uint32_t Next() { return State = State * 1664525u + 1013904223u; }
  // The upper 24 bits divided by 2^24 give 0 up to but not including 1, so a product with a width
  // stays below that width.
  double Unit() { return (Next() >> 8) / 16777216.0; }
};

TColor Pattern(std::int32_t n, std::int32_t x, std::int32_t y, double hue) {
  const double cx = x - 96.0, cy = y - 112.0;
  switch (n % 4) {
    case 0: {  // soft tiles on a diagonal gradient
      const double g = 0.18 + 0.16 * (x + y) / 416.0;
      const int lx = x % 24, ly = y % 24;
      double v = g;
      // Light top and left edges with dark bottom and right ones make the tile look raised; where
      // both meet, the factors multiply to about 0.88.
      if (lx == 0 || ly == 0) v *= 1.35;
      if (lx == 23 || ly == 23) v *= 0.65;
      return Hsv(hue, 0.55, v);
    }
    case 1: {  // rings round the middle
      const double r = std::sqrt(cx * cx + cy * cy);
      // The farthest corner lies about 147.5 pixels from the middle, so the last term does not
      // turn negative.
      const double v = 0.2 + 0.08 * std::sin(r / 5.0) + 0.1 * (1.0 - r / 150.0);
      return Hsv(hue + r / 6.0, 0.6, v);
    }
    case 2: {  // a slow plasma
      const double p = std::sin(x / 17.0) + std::sin(y / 23.0) + std::sin((x + y) / 31.0) +
                       std::sin(std::sqrt(cx * cx + cy * cy) / 13.0);
      // Four sines keep p within -4..4, so the brightness stays within 0.02..0.42.
      return Hsv(hue + p * 18.0, 0.6, 0.22 + 0.05 * p);
    }
    default: {  // a lattice of diamonds
      // Every second band of 16 rows is shifted by 8 pixels. Pixel (8, 8) is the centre of a
      // diamond with d = 0; d of 6 and 7 forms the bright border.
      const int lx = (x + (y / 16 % 2) * 8) % 16 - 8, ly = y % 16 - 8;
      const int d = std::abs(lx) + std::abs(ly);
      const double v = d < 6 ? 0.3 : (d < 8 ? 0.4 : 0.2);
      return Hsv(hue + (d < 6 ? 12.0 : 0.0), 0.5, v * (0.75 + 0.25 * y / 224.0));
    }
  }
}

TImage GeometricWall(std::int32_t number) {
  TImage img(WallWidth, WallHeight);
  const double hue = 200.0 + number * 37.0;
  for (std::int32_t y = 0; y < WallHeight; ++y)
    for (std::int32_t x = 0; x < WallWidth; ++x) img.Set(x, y, Pattern(number, x, y, hue));
  return img;
}

void Burst(TImage& img, TLcg& rng, double cx, double cy, double radius, TColor color) {
  const int rays = 14 + static_cast<int>(rng.Unit() * 10);
  for (int r = 0; r < rays; ++r) {
    const double a = 2.0 * std::numbers::pi * r / rays + rng.Unit() * 0.2;
    for (int s = 3; s <= 9; ++s) {
      const double d = radius * s / 9.0;
      const int x = static_cast<int>(std::nearbyint(cx + std::cos(a) * d));
      const int y = static_cast<int>(std::nearbyint(cy + std::sin(a) * d * 0.95 + d * d / (radius * 9.0)));
      const TColor c = Shade(color, 0.45 + 0.55 * s / 9.0);
      img.Set(x, y, c);
      if (s == 9) img.Set(x, y, Mix(color, 0xFFFFFF, 0.6));
    }
  }
  // A soft glow at the heart of the burst.
  for (int y = -8; y <= 8; ++y)
    for (int x = -8; x <= 8; ++x) {
      const double d = std::hypot(x, y) / 8.0;
      if (d >= 1.0) continue;
      const int px = static_cast<int>(cx) + x, py = static_cast<int>(cy) + y;
      img.Set(px, py, Mix(img.At(px, py), color, 0.35 * (1.0 - d)));
    }
}

TImage FireworkWall(std::int32_t number) {
  TImage img(WallWidth, WallHeight);
  TLcg rng{0x9E3779B9u * static_cast<std::uint32_t>(number)};
  const TColor top = Hsv(230.0 + number * 5.0, 0.8, 0.12), low = Hsv(265.0 + number * 7.0, 0.6, 0.3);
  FillGradient(img, {0, 0, WallWidth, WallHeight}, top, low);
  for (int s = 0; s < 90; ++s) {
    const int x = static_cast<int>(rng.Unit() * WallWidth), y = static_cast<int>(rng.Unit() * 170);
    img.Set(x, y, Mix(img.At(x, y), 0xFFFFFF, 0.25 + 0.4 * rng.Unit()));
  }
  static constexpr TColor colors[6] = {0xFF5050, 0xFFD040, 0x60FF80, 0x60C0FF, 0xFF70E0, 0xFFA040};
  const int bursts = 2 + number % 3;
  for (int b = 0; b < bursts; ++b) {
    const double cx = 30 + rng.Unit() * 132, cy = 30 + rng.Unit() * 100;
    // Steps of two through six colours give three different ones. Number 5 has four bursts with
    // colours 5, 1, 3 and 5 again.
    Burst(img, rng, cx, cy, 18 + rng.Unit() * 22, colors[(number + b * 2) % 6]);
  }
  // Hills and a town along the bottom, and the water that mirrors the sky.
  for (std::int32_t x = 0; x < WallWidth; ++x) {
    const int hill =
        184 + static_cast<int>(std::nearbyint(6.0 * std::sin(x / 19.0 + number) + 4.0 * std::sin(x / 7.0)));
    // Integer division groups the columns into houses 9 pixels wide, and every third one has a
    // raised roof; column 4 of it holds a lit window.
    const bool roof = (x / 9 + number) % 3 == 0;
    const int house = roof ? hill - 5 : hill;
    for (int y = house; y < 206; ++y) img.Set(x, y, 0x0C0C1C);
    if (roof && (x % 9 == 4)) img.Set(x, house + 2, 0xC0A040);
    for (int y = 206; y < WallHeight; ++y) {
      // Water rows 206..223 read rows 182 down to 165 of the same column, which are finished by
      // now and never water themselves.
      const TColor mirror = img.At(x, 2 * 206 - y - 24);
      img.Set(x, y, Mix(Shade(mirror, 0.5), 0x101830, 0.5 + 0.2 * std::sin((x + y * 3) / 5.0)));
    }
  }
  return img;
}

}  // namespace

std::uint32_t ThemeSeed(const std::string& theme) {
  std::uint32_t h = 2166136261u;
  // This is the FNV-1a hash. The cast to an unsigned byte keeps the result the same whether char
  // is signed or not.
  for (char c : theme) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Fireworks for the festival theme; other themes get the patterns, shifted by their name.
TImage MakeWall(const std::string& theme, std::int32_t number) {
  // The shift of 0..6 moves both pattern and hue: number 1 with shift 3 is drawn as number 4.
  const std::int32_t shift = static_cast<std::int32_t>(ThemeSeed(theme) % 7);
  TImage img = theme == "hanabi" ? FireworkWall(number) : GeometricWall(number + (theme == "2424v03" ? 0 : shift));
  img.Dither();
  img.Quantize();
  return img;
}

}  // namespace tabi::assetgen
