// FontSheet: the bitmap font, digits, pointer, HUD labels, window frame, cursors.
#include <cmath>

#include "sheets.h"
#include "text.h"

namespace tabi::assetgen {

namespace {

// Paints the font sheet in nine passes onto one 128 x 128 picture that starts out filled with the
// key colour. All passes but DrawRule prepare small pictures and hand each to PutClipped with its
// rectangle from layout.h; DrawRule sets its pixels straight on the sheet. Within a piece the dark
// shadow or backing goes down before the bright face. The rectangles of the passes do not overlap,
// so the passes share nothing but the sheet and their order does not matter.
constexpr TColor TextTop = 0xFFFFFF, TextBottom = 0x98B8FF;

void DrawGlyphs(TImage& sheet, const TAssets& assets) {
  // Code 32, the space, is left out so its cell stays key. Code 127 ends the sixth row of sixteen
  // cells at y 48, where the tall digits begin.
  for (int code = 33; code < 128; ++code) {
    const TArea cell = GlyphRect(code);
    TImage piece(8, 8);
    // Codes 125 to 127, the last three cells of the bottom row, get a warm ramp in place of the
    // blue-white one.
    const bool gold = code == '}' || code == 127 || code == '~';
    DrawShadowText(piece, 0, 0, assets, std::string(1, static_cast<char>(code)), TFont::Main, gold ? 0xFFF8B0 : TextTop,
                   gold ? 0xFF9020 : TextBottom);
    PutClipped(sheet, cell, piece);
  }
}

void DrawTallDigits(TImage& sheet, const TAssets& assets) {
  for (int d = 0; d < 10; ++d) {
    const TMask m = TextMask(assets, std::string(1, static_cast<char>('0' + d)), TFont::Main, 8, 1, 2);
    TImage piece(8, 16);
    // The dark copy goes down first, one pixel right and down; painted second it would cover the
    // face.
    PaintMask(piece, 1, 1, m, Solid(NearBlack));
    PaintMask(piece, 0, 0, m, Gradient({0xFFFFFF, 0xC8F0FF, 0x40A0F0}, 14));
    PutClipped(sheet, TallDigitRect(d), piece);
  }
}

void DrawPointers(TImage& sheet, const TAssets& assets) {
  // One ramp per pointer, ordered light, middle, dark to match the palette digits '1', '2' and '3'
  // of the shared drawing.
  static constexpr TColor ramps[3][3] = {
      {0xFFFCC0, 0xFFD830, 0xB07810}, {0xD0FFFF, 0x40D8FF, 0x1070A8}, {0xD0FFC8, 0x48E040, 0x187818}};
  for (int c = 0; c < 3; ++c)
    PutClipped(sheet, PointerRect(c),
               assets.Render("pointer", {{'1', ramps[c][0]}, {'2', ramps[c][1]}, {'3', ramps[c][2]}}));
}

void DrawMiniDigits(TImage& sheet, const TAssets& assets) {
  for (int d = 0; d < 10; ++d) {
    const std::string s(1, static_cast<char>('0' + d));
    TImage small(4, 8);
    DrawShadowText(small, 0, 1, assets, s, TFont::Mini, 0xFFFFC0, 0xFFA020);
    PutClipped(sheet, SmallDigitRect(d), small);
    // The tiny cell has only five rows, so this version is a bare mask with no shadow and starts
    // at row 0, not 1.
    TImage tiny(4, 5);
    PaintMask(tiny, 0, 0, TextMask(assets, s, TFont::Mini, 4), Gradient({0xFFFFFF, 0xFFE060}, 5));
    PutClipped(sheet, TinyDigitRect(d), tiny);
  }
}

// A label: light mini-font text on a small rounded plate; the rule shows beside it.
void DrawLabelPlate(TImage& sheet, TArea area, const TAssets& assets, const std::string& text, TColor hue) {
  // Four pixels a character and a two-pixel margin at each end: "BALLS" gives 5 * 4 + 4 = 24 of
  // its 40-pixel area, and the rest stays key. A 48-pixel area holds at most 11 characters.
  const std::int32_t w = static_cast<std::int32_t>(text.size()) * 4 + 4;
  TImage piece(area.Width(), 8);
  // Two fills, each one pixel short in the other direction, leave just the four corner pixels key,
  // which rounds the plate.
  piece.Fill({1, 0, w - 1, 8}, NearBlack);
  piece.Fill({0, 1, w, 7}, NearBlack);
  FillGradient(piece, {1, 1, w - 1, 7}, Shade(hue, 1.2), Shade(hue, 0.45));
  // Must follow the gradient, as it replaces that gradient's first row except for the two end
  // pixels.
  piece.Fill({2, 1, w - 2, 2}, Shade(hue, 1.6));
  PaintMask(piece, 2, 2, TextMask(assets, text, TFont::Mini, 4), Gradient({0xFFFFFF, 0xFFF0A0}, 5));
  PutClipped(sheet, area, piece);
}

void DrawNotices(TImage& sheet, const TAssets& assets) {
  TImage combo(32, 8);
  DrawShadowText(combo, 0, 0, assets, "HITS", TFont::Main, 0xFFF0A0, 0xFF5020);
  PutClipped(sheet, ComboLabel, combo);
  for (int f = 0; f < 2; ++f) {
    TImage boost(48, 8);
    DrawShadowText(boost, 0, 0, assets, "BOOST!", TFont::Main, f ? 0xFFFFFF : 0xFFC0F0, f ? 0xFFE040 : 0xE040C0);
    PutClipped(sheet, BoostMarkerRect(f), boost);
  }
  TImage full(32, 8);
  DrawShadowText(full, 0, 0, assets, "FULL", TFont::Main, 0xE0FFD0, 0x40E040);
  PutClipped(sheet, LifeFullNotice, full);
  DrawLabelPlate(sheet, HudLabelScore, assets, "SCORE/BEST", 0x3050C0);
  DrawLabelPlate(sheet, HudLabelTime, assets, "TIME/BONUS", 0x3050C0);
  DrawLabelPlate(sheet, HudLabelBalls, assets, "BALLS", 0x3050C0);
  DrawLabelPlate(sheet, HudLabelStage, assets, "STAGE", 0x3050C0);
  TImage loading(128, 8);
  // Fourteen characters at eight pixels each take 112, so starting at 8 centres the text in the
  // 128-pixel strip.
  DrawShadowText(loading, 8, 0, assets, "NOW LOADING...", TFont::Main, TextTop, TextBottom);
  PutClipped(sheet, LoadingNotice, loading);
}

void DrawWindowFrame(TImage& sheet, const TAssets& assets) {
  // The outline uses NearBlack because plain black is the key and would leave holes in the frame.
  const TPalette p{{'1', NearBlack}, {'2', 0xD0E0FF}, {'3', 0x7088D8}, {'4', 0x283878}};
  // Only these three pieces are drawn; the other five are mirrored from them, so a change to one
  // drawing alters its mirrored partners too.
  const TImage corner = assets.Render("frame_corner", p), top = assets.Render("frame_top", p),
               left = assets.Render("frame_left", p);
  PutClipped(sheet, FrameTopLeft, corner);
  PutClipped(sheet, FrameTopRight, MirrorX(corner));
  PutClipped(sheet, FrameBottomLeft, MirrorY(corner));
  PutClipped(sheet, FrameBottomRight, MirrorX(MirrorY(corner)));
  PutClipped(sheet, FrameTop, top);
  PutClipped(sheet, FrameBottom, MirrorY(top));
  PutClipped(sheet, FrameLeft, left);
  PutClipped(sheet, FrameRight, MirrorX(left));
}

// Corner brackets round the selected icon, their light running round in four steps.
void DrawItemCursor(TImage& sheet) {
  // All four brackets take the one colour of the frame, so the cursor pulses yellow, white,
  // yellow, orange; frames 0 and 2 are identical.
  static constexpr TColor pulse[4] = {0xFFE040, 0xFFFFFF, 0xFFE040, 0xFF9020};
  for (int f = 0; f < 4; ++f) {
    TImage piece(16, 16);
    // The dim outline comes first so that the bright brackets can overwrite its ends.
    piece.Frame({0, 0, 16, 16}, Shade(pulse[f], 0.6));
    // Each arm is five pixels long and two thick, and 15 - n mirrors it into the other corners: i
    // = 4, t = 1 sets (4,1) and (1,4), then (11,1), (14,4) and so on.
    for (int i = 0; i < 5; ++i) {
      for (int t = 0; t < 2; ++t) {
        piece.Set(i, t, pulse[f]), piece.Set(t, i, pulse[f]);
        piece.Set(15 - i, t, pulse[f]), piece.Set(15 - t, i, pulse[f]);
        piece.Set(i, 15 - t, pulse[f]), piece.Set(t, 15 - i, pulse[f]);
        piece.Set(15 - i, 15 - t, pulse[f]), piece.Set(15 - t, 15 - i, pulse[f]);
      }
    }
    PutClipped(sheet, ItemCursorRect(f), piece);
  }
}

void DrawItemArrows(TImage& sheet, const TAssets& assets) {
  static constexpr int offset[4] = {0, 1, 2, 1};
  const TImage arrow = assets.Render("arrow");
  for (int f = 0; f < 4; ++f) {
    TImage piece(8, 8);
    // The shift runs -1, 0, 1, 0; whatever leaves the 8-pixel cell is dropped by Set.
    piece.Blit(arrow, offset[f] - 1, 0);
    PutClipped(sheet, ItemArrowRect(f), piece);
  }
}

// Left cap, an even run that repeats in 8-pixel pieces, and a fade at the right end.
void DrawRule(TImage& sheet) {
  static constexpr TColor rows[4] = {0x6890E0, 0xE0F0FF, 0x4868C8, 0x182050};
  for (std::int32_t x = 0; x < Rule.Width(); ++x) {
    // The last column, x = 83, still has 1 - 15 / 18, about 0.17 of its brightness. A fade of 0
    // would yield the key colour and turn the tail transparent. Columns 8 to 67 are all alike,
    // which is what lets RuleSegment repeat.
    const double fade = x < 68 ? 1.0 : 1.0 - (x - 68) / 18.0;
    for (int y = 0; y < 4; ++y) {
      TColor c = Shade(rows[y], fade);
      if (x < 8) c = y == 1 || y == 2 ? (x < 4 ? 0xFFF0A0 : 0xFFC040) : (y == 0 ? 0xFFE080 : 0x806010);
      // Skipping the four corners of the gold cap leaves them key, so the cap looks rounded.
      if (x < 8 && (x == 0 || x == 7) && (y == 0 || y == 3)) continue;
      sheet.Set(Rule.Left + x, Rule.Top + y, c);
    }
  }
}

}  // namespace

TImage MakeFontSheet(const TAssets& assets) {
  TImage sheet(128, 128);
  DrawGlyphs(sheet, assets);
  DrawTallDigits(sheet, assets);
  DrawPointers(sheet, assets);
  DrawMiniDigits(sheet, assets);
  DrawNotices(sheet, assets);
  DrawWindowFrame(sheet, assets);
  DrawItemCursor(sheet);
  DrawItemArrows(sheet, assets);
  DrawRule(sheet);
  return sheet;
}

}  // namespace tabi::assetgen
