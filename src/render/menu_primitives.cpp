// Windows, the menu highlight bar and items, help chips, outline text, the
// scrolling menu background and the pointer.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/primitives.h"

namespace tabi {

// Draws the parts of a menu straight onto BackSurface, so whatever is drawn later lies on top.
// DrawWindow counts in cells of 8 pixels, while the other functions take pixels. MenuItem tests
// the pointer and, on a hit, draws the highlight bar and passes any help text to DrawChipHelp,
// which shares OutlineText with DrawShadowedText. DrawMenuBackground is the one function here that
// keeps state between frames, in MenuBackCounter.
void DrawWindow(TGraphics& g, const TSettings& settings, std::int32_t l, std::int32_t t, std::int32_t r,
                std::int32_t b) {
  const TRect inside{8 * l + 2, 8 * t + 2, 8 * r - 2, 8 * b - 2};
  if (settings.VisualEffect)
    g.Alph.AlphaFill(g.BackSurface, inside, 0x000000, BlendMix);
  else
    g.BackSurface.Fill(inside, 0);
  const TSurface& f = g.FontSheet;
  DrawSprite(g, f, 8 * l, 8 * t, MakeRect(0, 104, 8, 8));
  DrawSprite(g, f, 8 * l, 8 * b - 8, MakeRect(0, 112, 8, 8));
  DrawSprite(g, f, 8 * r - 8, 8 * t, MakeRect(8, 104, 8, 8));
  DrawSprite(g, f, 8 * r - 8, 8 * b - 8, MakeRect(8, 112, 8, 8));
  // The right and bottom bounds are exclusive and the corners are already drawn. With l = 1 and r
  // = 5 the corners take columns 1 and 4, and this loop fills 2 and 3.
  for (std::int32_t c = l + 1; c <= r - 2; ++c) {
    DrawSprite(g, f, 8 * c, 8 * t, MakeRect(16, 104, 8, 8));
    DrawSprite(g, f, 8 * c, 8 * b - 8, MakeRect(16, 112, 8, 8));
  }
  for (std::int32_t row = t + 1; row <= b - 2; ++row) {
    DrawSprite(g, f, 8 * l, 8 * row, MakeRect(24, 104, 8, 8));
    DrawSprite(g, f, 8 * r - 8, 8 * row, MakeRect(24, 112, 8, 8));
  }
}

namespace {

// Red 0, blue 255 and a green that follows the phase round a circle of 32 steps.
std::uint32_t BarColour(std::int32_t phase) {
  const long double angle = static_cast<long double>(phase) * std::numbers::pi_v<long double> / 16.0L;
  // Green stays within 0..192 and so fits its byte: phase 0 gives 192, phase 8 gives 96 and phase
  // 16 gives 0.
  const std::int32_t green = 96 + RoundNearest(96.0L * std::cos(angle));
  return (static_cast<std::uint32_t>(green) << 8) | 0xFF;
}

}  // namespace

// Eight one-pixel rows are added in mirrored pairs: at counter 0 their phases run 0, 4, 8, 12, 12,
// 8, 4, 0. The counter shifts all of them alike, so the colours repeat after 32 counts.
void DrawHighlightBar(TGraphics& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t animCounter) {
  for (std::int32_t i = 0; i < 4; ++i) {
    g.Alph.AlphaFill(g.BackSurface, TRect{x, y + i, x + w, y + i + 1}, BarColour(4 * i + animCounter), BlendAdd);
    g.Alph.AlphaFill(g.BackSurface, TRect{x, y + 4 + i, x + w, y + 5 + i}, BarColour(4 * (3 - i) + animCounter),
                     BlendAdd);
  }
}

// The hit area is w by 8 pixels with its right and bottom edges excluded, so items stacked 8
// pixels apart cannot both be hit. Nothing is drawn on a miss.
bool MenuItem(TGraphics& g, const TSettings& settings, const TMenuView& view, std::int32_t x, std::int32_t y,
              std::int32_t w, std::string_view help) {
  const bool on = view.PointerX >= x && view.PointerX < x + w && view.PointerY >= y && view.PointerY < y + 8;
  if (!on) return false;
  DrawHighlightBar(g, x, y, w, view.AnimCounter);
  if (!help.empty()) DrawChipHelp(g, settings, help, x, y);
  return true;
}

namespace {

void OutlineText(TGraphics& g, const TSettings& settings, std::string_view text, std::int32_t x, std::int32_t y,
                 std::uint16_t colour) {
  if (g.Text == nullptr || text.empty()) return;
  g.Text->DrawText(g.BackSurface, x, y, std::string(text), settings.ChipFont, ChipTextSize, colour);
}

}  // namespace

void DrawChipHelp(TGraphics& g, const TSettings& settings, std::string_view text, std::int32_t x, std::int32_t y) {
  if (!settings.ChipHelp) return;
  // Six pixels are reckoned for each byte of the text, not for each character.
  const auto width = 6 * static_cast<std::int32_t>(text.size());
  y -= 16;
  // The chip goes 16 pixels above the item. For an item with y below 16 that would leave the
  // screen, so it goes to 24 instead, under the item's 8 rows.
  if (y < 0) y = 24;
  // A chip too far right is moved to end at 300: 20 bytes at x = 250 would reach 370, so it starts
  // at 180.
  if (x + width > 320) x = 300 - width;
  TSurface& back = g.BackSurface;
  // The black box is the blue one moved by 2 pixels right and down; drawn first, it shows only as
  // a shadow.
  back.Fill(TRect{x + 1, y + 2, x + width + 3, y + 15}, back.ColorOf(0, 0, 0, 255));
  back.Fill(TRect{x - 1, y, x + width + 1, y + 13}, back.ColorOf(0, 0, 127, 255));
  OutlineText(g, settings, text, x + 1, y + 1, back.ColorOf(0, 96, 96, 96));
  OutlineText(g, settings, text, x, y + 1, back.ColorOf(0, 255, 255, 255));
}

void DrawShadowedText(TGraphics& g, const TSettings& settings, std::string_view text, std::int32_t x, std::int32_t y) {
  OutlineText(g, settings, text, x + 1, y, g.BackSurface.ColorOf(0, 128, 128, 128));
  OutlineText(g, settings, text, x, y, g.BackSurface.ColorOf(0, 255, 255, 255));
}

namespace {

constexpr TRect MenuTile{160, 120, 200, 160};

}  // namespace

bool MenuBackgroundCovers(const TGraphics& g) {
  return g.BlockSheet.Width() >= MenuTile.Right && g.BlockSheet.Height() >= MenuTile.Bottom;
}

void DrawMenuBackground(TGraphics& g) {
  const std::int32_t s = g.MenuBackCounter / 2;
  // Nine by seven tiles of 40 pixels are needed because of the shift: at its largest, 39, they
  // still reach 321 by 241, past the 320 by 240 screen.
  for (std::int32_t i = 0; i <= 8; ++i) {
    for (std::int32_t j = 0; j <= 6; ++j) DrawTile(g, g.BlockSheet, 40 * i - s, 40 * j - s, MenuTile);
  }
  // Each call advances the scroll by half a pixel. 80 counts move it by 40 pixels, exactly one
  // tile, so the return to 0 shows no jump.
  if (++g.MenuBackCounter >= 80) g.MenuBackCounter = 0;
}

void DrawPointer(TGraphics& g, const TSettings& settings, std::int32_t pointerX, std::int32_t pointerY) {
  // A hand-edited colour outside the three pictures shows the first.
  const std::int32_t c = settings.CursorColor >= 0 && settings.CursorColor <= 2 ? settings.CursorColor : 0;
  // The pictures are 14 by 22 and start 16 pixels apart, so colour 1 is cut from x = 96 to 110.
  DrawSprite(g, g.FontSheet, pointerX, pointerY, TRect{80 + 16 * c, 48, 94 + 16 * c, 70});
}

}  // namespace tabi
