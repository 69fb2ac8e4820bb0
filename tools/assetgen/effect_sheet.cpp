// EffectSheet: explosion flashes, bar, balls and trails, beam, muzzle flash,
// tokens, beam guns, spark dots, the playfield frame and the backwall strips.
#include <cmath>

#include "sheets.h"

namespace tabi::assetgen {

namespace {

// Light that fades through white, yellow, orange and red to nothing.
TColor FireColor(double v) {
  // Each band ends in the colour the next one starts with, so there is no visible step. For
  // example, v = 0.4 lies halfway between 0xB02010 and 0xFF9020.
  if (v < 0.06) return Key;
  if (v > 0.85) return Mix(0xFFF0A0, 0xFFFFFF, (v - 0.85) / 0.15);
  if (v > 0.55) return Mix(0xFF9020, 0xFFF0A0, (v - 0.55) / 0.3);
  if (v > 0.25) return Mix(0xB02010, 0xFF9020, (v - 0.25) / 0.3);
  return Shade(0xB02010, v / 0.25);
}

void DrawFlashes(TImage& sheet) {
  for (int i = 0; i < 8; ++i) {
    // The radius grows from 5 in the first frame to 15 in the last, which still fits the 32 pixel
    // cell around its centre at 15.5.
    const double t = i / 7.0, radius = 5.0 + 10.0 * t;
    const TArea a = FlashRect(i);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 15.5, y - 15.5);
        if (d > radius) continue;
        // The core is brightest in the middle and dies out as t grows; in the last frame it is
        // zero and only the ring is left.
        const double core = (1.0 - t) * std::sqrt(std::max(0.0, 1.0 - d / radius));
        // A bell curve that peaks at 82% of the radius and widens from 1.2 to 3.2 pixels over the
        // frames.
        const double ring = std::exp(-std::pow((d - radius * 0.82) / (1.2 + 2.0 * t), 2.0));
        const double v = std::max(core * 1.2, ring) * (1.0 - 0.55 * t);
        // Faint light thins out instead of darkening, so that the flash also
        // looks right drawn as a plain keyed sprite.
        if (v < 0.15 || (v < 0.4 && (x + y) % 2 == 1)) continue;
        // Pixels kept from the faint range are raised to 0.4, so the darkest colour set here is an
        // orange red, and FireColor's Key and dark red ranges are not reached.
        sheet.Set(a.Left + x, a.Top + y, FireColor(std::max(v, 0.4)));
      }
  }
}

// The bar: silver with red caps; its trails are the same shape in a fading blue glow.
void DrawBar(TImage& sheet) {
  static constexpr TColor body[4] = {0xB8C8F0, 0xFFFFFF, 0x8098D0, 0x384880};
  static constexpr TColor cap[4] = {0xFF9080, 0xFFD0C0, 0xE03020, 0x701810};
  static constexpr double glow[3] = {0.75, 0.55, 0.4};
  for (int piece = 0; piece < 12; ++piece) {
    // Pieces come in threes: left end, middle, right end. Strength 0 is the bar itself and 1 to 3
    // are its trails; piece 7 is the middle of the second trail, with glow 0.55.
    const int part = piece % 3, strength = piece / 3;
    const TArea a = BarRect(piece);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        // Counts from the outer edge of either end, so one test shapes both. The middle part
        // ignores the value.
        const int fromEnd = part == 0 ? x : 7 - x;
        if (part != 1 && fromEnd == 0 && (y == 0 || y == 3)) continue;  // rounded ends
        const bool isCap = part != 1 && fromEnd < 3;
        TColor c = isCap ? cap[y] : body[y];
        if (strength > 0) c = Shade(Mix(c, 0x40A0FF, 0.5), glow[strength - 1]);
        sheet.Set(a.Left + x, a.Top + y, c);
      }
  }
}

void DrawBalls(TImage& sheet) {
  struct TBallLook {
    TColor Base, Light;
    double Radius, Dim;
  };
  // Entries 6..8 and 9..11 are two series that shrink from radius 2.8 to 2.0 while their
  // brightness falls from 0.7 to 0.32.
  static constexpr TBallLook looks[12] = {
      {0x8890B8, 0xFFFFFF, 3.0, 1.0}, {0x3090D0, 0xD0F8FF, 3.0, 1.0}, {0x101018, 0x101018, 3.0, 1.0},
      {0xE02810, 0xFFF080, 3.0, 1.0}, {0xF07010, 0xFFF0A0, 3.0, 1.0}, {0xD030C0, 0xFFC8F8, 3.0, 1.0},
      {0xE03010, 0xFFB040, 2.8, 0.7}, {0xC02010, 0xFF9030, 2.4, 0.5}, {0x901808, 0xE06020, 2.0, 0.32},
      {0xE06010, 0xFFC040, 2.8, 0.7}, {0xC05010, 0xFFA030, 2.4, 0.5}, {0x904008, 0xE08020, 2.0, 0.32}};
  for (int i = 0; i < 12; ++i) {
    const TArea a = BallRect(i);
    TImage b(6, 6);
    DrawBall(b, 3.0, 3.0, looks[i].Radius, Shade(looks[i].Base, looks[i].Dim), Shade(looks[i].Light, looks[i].Dim));
    // The two rectangles together cover the whole 6x6 cell except its four corner pixels, so ball
    // 2 becomes a flat NearBlack disc.
    if (i == 2) b.Fill({1, 0, 5, 6}, NearBlack), b.Fill({0, 1, 6, 5}, NearBlack);
    PutClipped(sheet, a, b);
  }
}

void DrawBeamAndMuzzle(TImage& sheet) {
  for (int y = 0; y < 8; ++y) {
    sheet.Set(Beam.Left, Beam.Top + y, Mix(0xFFFFFF, 0x40E0FF, y / 7.0));
    sheet.Set(Beam.Left + 1, Beam.Top + y, Mix(0xA0F8FF, 0x2070E0, y / 7.0));
  }
  for (int f = 0; f < 5; ++f) {
    const TArea a = MuzzleRect(f);
    // The ellipse shrinks with each frame, from radii of 3.0 by 4.0 down to 1.0 by 1.2 in frame 4.
    const double rx = 3.0 - 0.5 * f, ry = 4.0 - 0.7 * f;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x) {
        const double dx = (x + 0.5 - 3.0) / rx, dy = (y + 0.5 - 4.5) / ry;
        const double d = dx * dx + dy * dy;
        if (d > 1.0) continue;
        // The frame term pushes later frames towards blue, by 0.6 in frame 4; the min keeps the
        // mix from going past its end colour.
        sheet.Set(a.Left + x, a.Top + y, Mix(0xFFFFFF, 0x30A0FF, std::min(1.0, d + f * 0.15)));
      }
  }
}

// A gold coin turning: full face with a star, narrower, edge on, narrower.
void DrawTokens(TImage& sheet) {
  // Only the width changes, while the height stays at 3.6. Frames 1 and 3 are equally wide, so the
  // four frames loop as a full turn.
  static constexpr double halfWidth[4] = {3.6, 2.4, 0.9, 2.4};
  for (int f = 0; f < 4; ++f) {
    const TArea a = TokenRect(f);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const double dx = (x + 0.5 - 4.0) / halfWidth[f], dy = (y + 0.5 - 4.0) / 3.6;
        const double d = dx * dx + dy * dy;
        if (d > 1.0) continue;
        TColor c = Mix(0xFFF8C0, 0xE0A020, std::min(1.0, (dy + 1.0) * 0.5 + d * 0.3));
        // The outer part of the ellipse is darkened to form a rim, which narrows along with the
        // coin.
        if (d > 0.6) c = Shade(c, 0.75);
        sheet.Set(a.Left + x, a.Top + y, c);
      }
    if (f == 0) {
      for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {2, 5}, {5, 5}})
        sheet.Set(a.Left + x, a.Top + y, 0xFFFFFF);
    }
  }
}

// A small turret with a barrel whose light pulses.
void DrawBeamGuns(TImage& sheet) {
  static constexpr TColor tip[4] = {0x3080C0, 0x60C8FF, 0xE0FFFF, 0x60C8FF};
  for (int f = 0; f < 4; ++f) {
    const TArea a = BeamGunRect(f);
    for (int y = 1; y < 4; ++y)
      for (int x = 1; x < 7; ++x) sheet.Set(a.Left + x, a.Top + y, y == 1 ? 0x8898C0 : (y == 2 ? 0x586890 : 0x283050));
    // Drawn after the body, because the dimmer lower half of the light replaces two pixels of the
    // body's top row.
    sheet.Set(a.Left + 3, a.Top, tip[f]);
    sheet.Set(a.Left + 4, a.Top, tip[f]);
    sheet.Set(a.Left + 3, a.Top + 1, Shade(tip[f], 0.7));
    sheet.Set(a.Left + 4, a.Top + 1, Shade(tip[f], 0.7));
  }
}

// Spark dots: a bright cross that shrinks and fades over 16 frames.
void DrawSparks(TImage& sheet) {
  static constexpr TColor sets[4] = {0xFFF0A0, 0xFFA040, 0x80E0FF, 0xC080FF};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 16; ++f) {
      const TArea a = SparkRect(SparkRows[static_cast<std::size_t>(r)], f);
      // Dividing by 17 leaves the last frame at 2/17, about 0.12, so its dot is very dim but not
      // black.
      const double v = 1.0 - f / 17.0;
      const TColor c = Shade(sets[r], v), core = Shade(Mix(sets[r], 0xFFFFFF, 0.6), v);
      sheet.Set(a.Left + 1, a.Top + 1, core);
      // Frames 0 to 3 fill the 3x3 square, frames 4 to 10 show the cross, and from frame 11 only
      // the centre is left.
      if (f < 11) {
        sheet.Set(a.Left + 1, a.Top, c), sheet.Set(a.Left, a.Top + 1, c);
        sheet.Set(a.Left + 2, a.Top + 1, c), sheet.Set(a.Left + 1, a.Top + 2, c);
      }
      if (f < 4) {
        const TColor dim = Shade(c, 0.5);
        sheet.Set(a.Left, a.Top, dim), sheet.Set(a.Left + 2, a.Top, dim);
        sheet.Set(a.Left, a.Top + 2, dim), sheet.Set(a.Left + 2, a.Top + 2, dim);
      }
    }
}

// A steel pipe round the playfield, with a joint every 16 pixels.
constexpr TColor PipeProfile[8] = {0x202840, 0x5868A0, 0xA8B8E8, 0xE8F0FF, 0xA0B0E0, 0x6878B0, 0x3C4878, 0x141828};

// The profile runs across the pipe, and a dark pixel next to a light one every 16 pixels marks the
// joint.
void DrawPlayfieldFrame(TImage& sheet) {
  for (std::int32_t x = 0; x < PlayfieldTop.Width(); ++x)
    for (int y = 0; y < 8; ++y) {
      TColor c = PipeProfile[y];
      if (x % 16 == 15) c = Shade(c, 0.6);
      if (x % 16 == 0) c = Shade(c, 1.25);
      sheet.Set(PlayfieldTop.Left + x, PlayfieldTop.Top + y, c);
    }
  for (std::int32_t y = 0; y < PlayfieldSideLeft.Height(); ++y)
    for (int x = 0; x < 8; ++x) {
      TColor c = PipeProfile[x];
      if (y % 16 == 15) c = Shade(c, 0.6);
      if (y % 16 == 0) c = Shade(c, 1.25);
      sheet.Set(PlayfieldSideLeft.Left + x, PlayfieldSideLeft.Top + y, c);
      // Mirrored: x counts inwards from the right edge, so the two side pipes have the same
      // profile entry on their outer edges.
      sheet.Set(PlayfieldSideRight.Right - 1 - x, PlayfieldSideRight.Top + y, c);
    }
  for (const TArea& corner : {PlayfieldCornerLeft, PlayfieldCornerRight}) {
    TImage plate(8, 8);
    DrawBevel(plate, {0, 0, 8, 8}, 0x7080B8, 2);
    DrawBall(plate, 4.0, 4.0, 1.6, 0x8890B8, 0xFFFFFF);
    PutClipped(sheet, corner, plate);
  }
}

// Eight dark patterns that tile down the playfield, two stages each.
TColor StripPixel(int i, int x, int y) {
  // The patterns repeat within 16 rows, and their horizontal periods of 8, 16 or 24 divide the
  // strip's 192 columns, so copies join without a seam. A changed pattern has to keep to this.
  switch (i) {
    case 0: {  // blue bricks
      // Every second row is shifted by 8, half a brick, to give the masonry bond.
      const int row = y / 8, bx = (x + (row % 2) * 8) % 16;
      if (y % 8 == 7 || bx == 15) return 0x101838;
      return y % 8 == 0 || bx == 0 ? 0x34488C : 0x26356C;
    }
    case 1:  // green diagonals
      return (x + y) % 8 < 2 ? 0x1E5A3A : 0x143C28;
    case 2:  // purple checks
      return ((x / 8) + (y / 8)) % 2 ? 0x3A2460 : 0x2A1848;
    case 3: {  // red-brown stones
      const int bx = (x + (y / 8 % 2) * 12) % 24;
      if (y % 8 == 7 || bx == 23) return 0x200C08;
      // The light edge is added to all three channels at once. No channel overflows into its
      // neighbour: 0x5A2A1C + 0x141008 = 0x6E3A24.
      return 0x5A2A1C + (bx == 0 || y % 8 == 0 ? 0x141008 : 0);
    }
    case 4: {  // teal waves
      const int wave = static_cast<int>(std::nearbyint(2.0 * std::sin(x * 3.14159265 / 8.0)));
      // The wave runs from -2 to 2, and the added 16 keeps the left side of % from going negative.
      // At y = 0 and wave = -2 the result is 6; without it, -2 would count as part of the line.
      return (y + wave + 16) % 8 < 2 ? 0x2A7080 : 0x184450;
    }
    case 5: {  // riveted plates
      const int lx = x % 16, ly = y % 16;
      if (lx == 15 || ly == 15) return 0x181C24;
      if ((lx == 2 || lx == 12) && (ly == 2 || ly == 12)) return 0x8890A0;
      return lx == 0 || ly == 0 ? 0x505868 : 0x383E4C;
    }
    case 6:  // navy dots
      return (x % 8 == 3 || x % 8 == 4) && (y % 8 == 3 || y % 8 == 4) ? 0x3850A0 : 0x182448;
    default: {  // golden scales
      // Each scale is the upper part of a circle of radius 4 centred just below its row. At lx =
      // 1, ly = 6 the squared distance is 9 + 4 = 13, which falls in the light rim between 9 and
      // 16.
      const int lx = (x + (y / 8 % 2) * 4) % 8, ly = y % 8;
      const int d = (lx - 4) * (lx - 4) + (ly - 8) * (ly - 8);
      return d < 16 ? (d > 9 ? 0x8C6A20 : 0x5C4418) : 0x3A2A10;
    }
  }
}

void DrawWallStrips(TImage& sheet) {
  for (int i = 0; i < 8; ++i) {
    const TArea a = WallStripRect(i);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 192; ++x) sheet.Set(a.Left + x, a.Top + y, StripPixel(i, x, y));
  }
}

}  // namespace

// The picture comes from formulas and constant tables alone, so the text sources have no effect on
// it.
TImage MakeEffectSheet(const TAssets&) {
  TImage sheet(256, 192);
  DrawFlashes(sheet);
  DrawBar(sheet);
  DrawBalls(sheet);
  DrawBeamAndMuzzle(sheet);
  DrawTokens(sheet);
  DrawBeamGuns(sheet);
  DrawSparks(sheet);
  DrawPlayfieldFrame(sheet);
  DrawWallStrips(sheet);
  // Set last, so that nothing drawn before can leave another colour at this pixel.
  sheet.Set(MaskPixelX, MaskPixelY, Key);
  return sheet;
}

}  // namespace tabi::assetgen
