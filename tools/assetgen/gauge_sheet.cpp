// GaugeSheet: item progress and timer fills, gauge frames and the item icons.
#include "sheets.h"

namespace tabi::assetgen {

namespace {

// Each item's fills share the colour of the blocks that feed it.
TColor ItemColor(std::int32_t i) { return Shade(KindColor(i), 1.15); }

// Gives each item three fills: progress, timer and thin. Only the lit rows are set, so the rest of
// the 8-pixel progress and timer cells stays transparent and a frame can show through.
void DrawFills(TImage& sheet) {
  for (std::int32_t i = 0; i < Items; ++i) {
    const TColor c = ItemColor(i);
    const TArea p = ProgressFillRect(i);
    for (std::int32_t x = 0; x < p.Width(); ++x) {
      // Darkening every odd column marks the bar in two-pixel steps. On the top row 1.6 * 0.78 is
      // about 1.25, still lighter than the base colour, while the second row drops to about 0.9.
      const double notch = x % 2 == 1 ? 0.78 : 1.0;
      sheet.Set(p.Left + x, p.Top + 2, Shade(c, 1.6 * notch));
      sheet.Set(p.Left + x, p.Top + 3, Shade(c, 1.15 * notch));
      sheet.Set(p.Left + x, p.Top + 4, Shade(c, 0.9 * notch));
      sheet.Set(p.Left + x, p.Top + 5, Shade(c, 0.6 * notch));
    }
    const TArea t = TimerFillRect(i);
    for (std::int32_t x = 0; x < t.Width(); ++x) {
      sheet.Set(t.Left + x, t.Top + 3, Shade(c, 1.7));
      sheet.Set(t.Left + x, t.Top + 4, Shade(c, 1.0));
      sheet.Set(t.Left + x, t.Top + 5, Shade(c, 0.65));
      sheet.Set(t.Left + x, t.Top + 6, NearBlack);
    }
    const TArea thin = ThinFillRect(i);
    for (std::int32_t x = 0; x < thin.Width(); ++x) {
      sheet.Set(thin.Left + x, thin.Top + 0, Shade(c, 1.6));
      sheet.Set(thin.Left + x, thin.Top + 1, Shade(c, 1.1));
      sheet.Set(thin.Left + x, thin.Top + 2, Shade(c, 0.8));
      sheet.Set(thin.Left + x, thin.Top + 3, Shade(c, 0.55));
    }
  }
}

// A rounded box with a light rim and a dark inside the fill is drawn over.
void DrawFrameBox(TImage& sheet, TArea a, TColor rim) {
  const std::int32_t w = a.Width();
  TImage f(w, 8);
  // The two fills overlap but miss the four corner pixels, which stay key and round the box.
  f.Fill({1, 0, w - 1, 8}, NearBlack);
  f.Fill({0, 1, w, 7}, NearBlack);
  // The bottom and left rims get the full colour, the top and right rims 0.6 of it.
  for (std::int32_t x = 2; x < w - 2; ++x) f.Set(x, 1, Shade(rim, 0.6)), f.Set(x, 6, rim);
  for (std::int32_t y = 2; y < 6; ++y) f.Set(1, y, rim), f.Set(w - 2, y, Shade(rim, 0.6));
  // This covers rows 2 to 5, the same rows that the progress and life fills occupy in their cells.
  f.Fill({2, 2, w - 2, 6}, 0x141C30);
  PutClipped(sheet, a, f);
}

void DrawLifeGauge(TImage& sheet) {
  DrawFrameBox(sheet, LifeGaugeFrame, 0xA0B0D8);
  for (std::int32_t s = 0; s < 10; ++s) {
    // Dividing by 9.0 reaches pure yellow at the tenth cell; at s = 3 the mix is one third, giving
    // red 128, green 224, blue 85. An integer 9 would keep the first nine cells plain green.
    const TColor c = Mix(0x40E060, 0xFFE040, s / 9.0);
    // Column 0 of each 4-pixel cell stays key as the gap between points.
    for (std::int32_t x = 1; x < 4; ++x) {
      const std::int32_t px = LifeGaugeFill.Left + 4 * s + x;
      // The first cell also gives up column 1, so columns 0 and 1 of the fill stay clear where the
      // frame has its outline and rim.
      if (s == 0 && x == 1) continue;
      sheet.Set(px, LifeGaugeFill.Top + 2, Shade(c, 1.6));
      sheet.Set(px, LifeGaugeFill.Top + 3, c);
      sheet.Set(px, LifeGaugeFill.Top + 4, Shade(c, 0.8));
      sheet.Set(px, LifeGaugeFill.Top + 5, Shade(c, 0.55));
    }
  }
}

void DrawIcons(TImage& sheet, const TAssets& assets) {
  for (std::int32_t i = 0; i < Items; ++i) {
    TImage plate(16, 16);
    const TColor c = KindColor(i);
    FillGradient(plate, {0, 0, 16, 16}, Shade(c, 0.55), Shade(c, 0.22));
    for (std::int32_t x = 0; x < 16; ++x) plate.Set(x, 0, Shade(c, 1.2)), plate.Set(x, 15, Shade(c, 0.12));
    // Runs after the top and bottom rows and so decides the corners: both left ones get 1.0 and
    // both right ones 0.15.
    for (std::int32_t y = 0; y < 16; ++y) plate.Set(0, y, Shade(c, 1.0)), plate.Set(15, y, Shade(c, 0.15));
    // The keyed copy lets the plate show wherever the icon has key pixels. The assets must hold
    // drawings named icon0 to icon6.
    plate.Blit(assets.Render("icon" + std::to_string(i)), 0, 0);
    PutClipped(sheet, ItemIconRect(i), plate);
  }
}

}  // namespace

TImage MakeGaugeSheet(const TAssets& assets) {
  TImage sheet(128, 128);
  DrawFills(sheet);
  DrawFrameBox(sheet, GaugeFrame, 0xA0B0D8);
  DrawLifeGauge(sheet);
  DrawIcons(sheet, assets);
  return sheet;
}

}  // namespace tabi::assetgen
