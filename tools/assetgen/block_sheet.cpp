// BlockSheet: ten kinds of blocks in ten variants and three shapes, hit
// flashes, cracks, the menu background tile and the title picture.
#include <cmath>

#include "sheets.h"
#include "text.h"

namespace tabi::assetgen {

namespace {

// The face colour of a plain block: the kind's hue, nudged by the variant;
// the low class (0..4) is bright and glossy, the high class (5..9) deep.
TColor VariantFace(std::int32_t kind, std::int32_t variant) {
  // Seven hues serve kinds 0..6 only; Block sends kinds 7, 8 and 9 to other painters before this
  // table is indexed.
  static constexpr double hues[7] = {0, 28, 52, 122, 188, 224, 282};
  static constexpr double shift[5] = {0, 9, -9, 16, -16};
  const bool deep = variant >= 5;
  // Variants v and v + 5 share a hue and differ in saturation and brightness. Kind 1, variant 8
  // gets hue 28 + 16 = 44 in the deep look; kind 0, variant 2 asks for hue -9.
  return Hsv(hues[kind] + shift[variant % 5], deep ? 0.92 : 0.62, deep ? 0.78 : 1.0);
}

// Shading of a block face: bevel and vertical light, with a glint at the top left.
void Bevel(TImage& b, TColor face, int depth) {
  const std::int32_t w = b.Width(), h = b.Height();
  FillGradient(b, {0, 0, w, h}, Shade(face, 1.18), Shade(face, 0.82));
  for (int d = 0; d < depth; ++d) {
    // Inner rings get 60% of the contrast: the top edge is shaded by 1.55 on the outer ring and by
    // 1.33 on the next.
    const double k = d == 0 ? 1.0 : 0.6;
    for (std::int32_t x = d; x < w - d; ++x) {
      b.Set(x, d, Shade(face, 1.0 + 0.55 * k));
      b.Set(x, h - 1 - d, Shade(face, 1.0 - 0.5 * k));
    }
    // The columns are drawn after the rows and overwrite the corner pixels the two share.
    for (std::int32_t y = d; y < h - d; ++y) {
      b.Set(d, y, Shade(face, 1.0 + 0.4 * k));
      b.Set(w - 1 - d, y, Shade(face, 1.0 - 0.45 * k));
    }
  }
  // The bottom left and top right corners lie where a lit edge meets a dark one, so they get
  // shades in between.
  b.Set(0, h - 1, Shade(face, 0.75));
  b.Set(w - 1, 0, Shade(face, 1.1));
}

// Draws over a face that Bevel has already shaded. Positions come from the width and height, so
// one motif serves the 16x8, 8x16 and 8x8 shapes.
void Motif(TImage& b, TColor face, int motif, bool deep) {
  const std::int32_t w = b.Width(), h = b.Height();
  switch (motif) {
    case 0:  // plain, with a glint
      b.Set(1, 1, Shade(face, 1.9));
      b.Set(2, 1, Shade(face, 1.5));
      b.Set(1, 2, Shade(face, 1.5));
      break;
    case 1:  // a recessed panel
      // Dark at the top and left, light at the bottom and right: the reverse of Bevel's edges,
      // which makes the panel look sunken.
      for (std::int32_t x = 2; x < w - 2; ++x) b.Set(x, 2, Shade(face, 0.6)), b.Set(x, h - 3, Shade(face, 1.35));
      for (std::int32_t y = 2; y < h - 2; ++y) b.Set(2, y, Shade(face, 0.6)), b.Set(w - 3, y, Shade(face, 1.35));
      break;
    case 2:  // diagonal stripes
      // The stripes shade the pixel already there rather than the plain face colour, so the
      // vertical gradient still shows through them.
      for (std::int32_t y = 1; y < h - 1; ++y)
        for (std::int32_t x = 1; x < w - 1; ++x)
          if ((x + y) % 4 == 0) b.Set(x, y, Shade(b.At(x, y), deep ? 1.35 : 0.8));
      break;
    case 3:  // a gem in the middle (one per cell)
      // Centres fall at 4 and 12, so a 16x8 block gets two gems side by side and an 8x8 block gets
      // one.
      for (std::int32_t cy = 4; cy < h; cy += 8)
        for (std::int32_t cx = 4; cx < w; cx += 8) {
          b.Set(cx - 1, cy - 1, Shade(face, 1.9));
          b.Set(cx, cy - 1, Shade(face, 1.5));
          b.Set(cx - 1, cy, Shade(face, 1.4));
          b.Set(cx, cy, Shade(face, 0.6));
        }
      break;
    default:  // a raised ridge across the middle
      for (std::int32_t x = 1; x < w - 1; ++x) {
        const std::int32_t my = h / 2;
        b.Set(x, my - 1, Shade(face, 1.5));
        b.Set(x, my, Shade(face, 0.7));
      }
      break;
  }
}

// Bevel has to run first, since its gradient fills the whole block and would wipe out the motif.
// Variants v and v + 5 share the motif.
TImage PlainBlock(std::int32_t w, std::int32_t h, std::int32_t kind, std::int32_t variant) {
  TImage b(w, h);
  const TColor face = VariantFace(kind, variant);
  Bevel(b, face, 1);
  Motif(b, face, variant % 5, variant >= 5);
  return b;
}

// A round near-black bomb with a fuse and a spark, on a warning-coloured tile.
TImage BombPicture(const TAssets& assets, std::int32_t kind) {
  const TPalette body{{'l', 0xC8D0E8}, {'g', 0x586078}, {'d', 0x30344A},
                      {'s', 0x1C1C28}, {'o', 0xD0A060}, {'y', 0xFFF060}};
  return assets.Render(kind == 7 ? "bomb_big" : "bomb_small", body);
}

TImage BombBlock(const TAssets& assets, std::int32_t w, std::int32_t h, std::int32_t kind, std::int32_t variant) {
  TImage b(w, h);
  // The five hues are 7 apart and centred on the base: -10 to 18 for kind 7, 26 to 54 for kind 8.
  const double hue = (kind == 7 ? 4.0 : 40.0) + (variant % 5) * 7.0 - 14.0;
  const TColor tile = Hsv(hue, kind == 7 ? 0.85 : 0.8, variant >= 5 ? 0.75 : 0.95);
  Bevel(b, tile, 1);
  if (variant >= 5) {  // hazard stripes
    // The loops start at 1 and stop one short, leaving the bevelled border whole.
    for (std::int32_t y = 1; y < h - 1; ++y)
      for (std::int32_t x = 1; x < w - 1; ++x)
        if ((x + y) % 4 < 2) b.Set(x, y, Shade(tile, 0.55));
  }
  const TImage bomb = BombPicture(assets, kind);
  // The added 1 puts the spare pixel of an odd gap at the left or top: a picture 7 wide in a block
  // 8 wide starts at x = 1.
  b.Blit(bomb, (w - bomb.Width() + 1) / 2, (h - bomb.Height() + 1) / 2);
  return b;
}

// Riveted steel. Variants 0..4 never need breaking: dark, heavy, cross-braced.
// Variants 5..9 take 1..5 hits and show that many studs.
TImage HardBlock(std::int32_t w, std::int32_t h, std::int32_t variant) {
  TImage b(w, h);
  static constexpr double tints[5] = {215, 30, 190, 250, 45};
  const bool heavy = variant < 5;
  const TColor face = Hsv(tints[variant % 5], heavy ? 0.22 : 0.1, heavy ? 0.5 : 0.82);
  Bevel(b, face, 2);
  auto stud = [&b, face](std::int32_t x, std::int32_t y) {
    b.Set(x, y, Shade(face, 0.3));
    b.Set(x + 1, y, Shade(face, 0.55));
    b.Set(x, y + 1, Shade(face, 0.55));
    b.Set(x + 1, y + 1, Shade(face, 1.6));
  };
  if (heavy) {
    for (std::int32_t y = 2; y < h - 2; ++y)
      for (std::int32_t x = 2; x < w - 2; ++x) {
        // Inside the two-pixel bevel the pattern restarts every 8 pixels. The two conditions are
        // the diagonals of a 4x4 square, so an 8x8 block shows one X and a 16x8 block two.
        const std::int32_t lx = (x - 2) % 8, ly = (y - 2) % 8;
        if (lx == ly || lx + ly == 3) b.Set(x, y, Shade(face, 0.7));
      }
    for (std::int32_t x : {2, w - 4})
      for (std::int32_t y : {2, h - 4}) b.Set(x, y, Shade(face, 1.9)), b.Set(x + 1, y + 1, Shade(face, 0.35));
    return b;
  }
  // Row n - 1 holds the stud positions for n hits. Rows with fewer than five entries are filled up
  // with zeros, so the loop below must stop at n.
  static constexpr int pips[5][5][2] = {{{3, 3}},
                                        {{1, 1}, {4, 4}},
                                        {{1, 1}, {3, 3}, {5, 5}},
                                        {{1, 1}, {4, 1}, {1, 4}, {4, 4}},
                                        {{1, 1}, {5, 1}, {3, 3}, {1, 5}, {5, 5}}};
  const int n = variant - 4;
  // Centres the 8x8 stud layout in the longer shapes: a 16x8 block gives ox = 4 and oy = 0. A stud
  // is 2x2, and positions up to 5 keep it inside the layout.
  const std::int32_t ox = (w - 8) / 2, oy = (h - 8) / 2;
  for (int i = 0; i < n; ++i) stud(ox + pips[n - 1][i][0], oy + pips[n - 1][i][1]);
  return b;
}

// The early returns matter: the hue table behind PlainBlock has no entries for kinds 7 to 9.
TImage Block(const TAssets& assets, std::int32_t w, std::int32_t h, std::int32_t kind, std::int32_t variant) {
  if (kind == 7 || kind == 8) return BombBlock(assets, w, h, kind, variant);
  if (kind == 9) return HardBlock(w, h, variant);
  return PlainBlock(w, h, kind, variant);
}

TImage FlashBlock(std::int32_t w, std::int32_t h) {
  TImage b(w, h);
  Bevel(b, 0xFFF0C0, 1);
  b.Fill({2, 2, w - 2, h - 2}, 0xFFFFFF);
  return b;
}

// Twenty-pixel squares in two deep blues, each with an embossed diamond; repeats every 40.
TImage MenuTilePicture() {
  // The two blues alternate like a checkerboard, so the pattern needs two squares each way, 40
  // pixels, before it repeats without a seam.
  TImage t(40, 40);
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < 40; ++x) {
      const bool odd = ((x / 20) + (y / 20)) % 2 == 1;
      TColor c = odd ? 0x121A44 : 0x182254;
      const std::int32_t lx = x % 20 - 10, ly = y % 20 - 10;
      // The sum of the two distances is constant along a diamond. The ring at 6 is light on its
      // upper left half and dark on the rest, which gives the embossed look.
      const std::int32_t d = std::abs(lx) + std::abs(ly);
      if (d == 6)
        c = (lx + ly < 0) ? Shade(c, 1.45) : Shade(c, 0.7);
      else if (d < 6)
        c = Shade(c, 1.12);
      // Comes last so that the joint darkens the final colour. On these lines d is at least 10, so
      // they never cross the diamond.
      if (x % 20 == 0 || y % 20 == 0) c = Shade(c, 0.85);
      t.Set(x, y, c);
    }
  return t;
}

TImage TitlePictureImage(const TAssets& assets) {
  TImage t(136, 64);
  const TGrid& g = assets.Sprite("title_letters");
  // Each ink cell of the grid becomes a 4x5 brick. At 4 pixels a column, up to 34 columns fit the
  // 136 pixel width.
  const std::int32_t cell = 4, ox = (136 - g.Width * cell) / 2, oy = 4;
  int letter = 0;
  for (std::int32_t x = 0; x < g.Width; ++x) {
    bool any = false;
    for (std::int32_t y = 0; y < g.Height; ++y) any = any || g.Ink(x, y);
    // A column without ink moves on to the next letter's colour, so letters must be parted by
    // exactly one empty column; a second one would skip a colour.
    if (!any) {
      ++letter;
      continue;
    }
    const TColor face = letter == 7 ? 0xFF70C8 : KindColor(letter);
    for (std::int32_t y = 0; y < g.Height; ++y) {
      if (!g.Ink(x, y)) continue;
      TImage b(cell, 5);
      Bevel(b, face, 1);
      t.Blit(b, ox + x * cell, oy + y * 5, false);
    }
  }
  // Under the name: a ball flying off a bar, leaving a trail.
  for (int i = 0; i < 6; ++i)
    DrawBall(t, 52 + i * 6.0, 50 - i * 3.0, 1.0 + i * 0.25, Shade(0x3060C0, 0.4 + i * 0.1), 0x80A0FF);
  DrawBall(t, 92, 33, 3.2, 0xB0B8D0, 0xFFFFFF);
  TImage bar(36, 5);
  Bevel(bar, 0x5080E0, 1);
  // The red caps cover rows 1 to 3 only, leaving the bevel's light top row and dark bottom row
  // across the whole bar.
  bar.Fill({0, 1, 5, 4}, 0xF04040);
  bar.Fill({31, 1, 36, 4}, 0xF04040);
  t.Blit(bar, 38, 55, false);
  return t;
}

}  // namespace

TImage MakeBlockSheet(const TAssets& assets) {
  TImage sheet(256, 240);
  for (std::int32_t k = 0; k < BlockKinds; ++k)
    for (std::int32_t v = 0; v < BlockVariants; ++v) {
      // Each shape is painted at its own size instead of being scaled, so bevels and motifs keep
      // their pixel widths.
      PutClipped(sheet, WideBlockRect(k, v), Block(assets, 16, 8, k, v));
      PutClipped(sheet, TallBlockRect(k, v), Block(assets, 8, 16, k, v));
      PutClipped(sheet, SingleBlockRect(k, v), Block(assets, 8, 8, k, v));
    }
  PutClipped(sheet, FlashWide, FlashBlock(16, 8));
  PutClipped(sheet, FlashSingle, FlashBlock(8, 8));
  PutClipped(sheet, FlashTall, FlashBlock(8, 16));
  const TPalette crackInk{{'k', NearBlack}, {'w', 0xE8E8F0}};
  // Stages 1 to 4 pick the sprites "crack1" to "crack4". Only pairs that CrackShown accepts are
  // drawn.
  for (std::int32_t k = 0; k < BlockKinds; ++k)
    for (std::int32_t h = 1; h <= 4; ++h)
      if (CrackShown(k, h)) PutClipped(sheet, CrackRect(k, h), assets.Render("crack" + std::to_string(h), crackInk));
  PutClipped(sheet, MenuTile, MenuTilePicture());
  PutClipped(sheet, TitlePicture, TitlePictureImage(assets));
  return sheet;
}

}  // namespace tabi::assetgen
