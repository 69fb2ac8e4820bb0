// BigFontSheet: big digits in three colours, the item-gained strip, the
// scene titles and the combo plate.
#include "sheets.h"
#include "text.h"

namespace tabi::assetgen {

namespace {

void DrawBigDigits(TImage& sheet, const TAssets& assets) {
  static const std::vector<TColor> rows[3] = {
      {0xFFFFFF, 0xFFE850, 0xFF7010}, {0xFFFFFF, 0x80F0FF, 0x2060F0}, {0xFFFFFF, 0xFF90E0, 0xE02070}};
  for (int r = 0; r < 3; ++r)
    for (int d = 0; d < 10; ++d) {
      TImage cell(16, 16);
      DrawOutlinedText(cell, 2, 1, TextMask(assets, std::string(1, static_cast<char>('0' + d)), TFont::Main, 8, 2, 2),
                       rows[r]);
      PutClipped(sheet, BigDigitRect(r, d), cell);
    }
}

void DrawTitle(TImage& sheet, const TAssets& assets, TArea area, const std::string& text, std::vector<TColor> stops) {
  TImage piece(area.Width(), area.Height());
  const TMask m = TextMask(assets, text, TFont::Main, 8, 2, 2);
  const std::int32_t x = (area.Width() - InkWidth(m)) / 2;
  DrawOutlinedText(piece, x, 1, m, std::move(stops));
  PutClipped(sheet, area, piece);
}

// "ITEM GET!" with speed lines trailing to the left, as it slides to the right.
void DrawItemGained(TImage& sheet, const TAssets& assets) {
  TImage piece(ItemGainedStrip.Width(), ItemGainedStrip.Height());
  for (int line = 0; line < 3; ++line) {
    const std::int32_t y = 2 + 3 * line, len = 40 - 10 * (line % 2);
    for (std::int32_t x = 0; x < len; ++x)
      piece.Set(52 - len + x + 4 * line, y, Shade(0x60D0FF, 0.25 + 0.75 * x / len));
  }
  const TMask m = TextMask(assets, "ITEM GET!", TFont::Main, 8);
  DrawOutlinedText(piece, 60, 1, m, {0xFFFFFF, 0xFFF060, 0xFF8020});
  PutClipped(sheet, ItemGainedStrip, piece);
}

// The plate under the combo counter: its word and the slot for the item's progress.
void DrawComboTitle(TImage& sheet, const TAssets& assets) {
  TImage piece(ComboTitle.Width(), ComboTitle.Height());
  const std::int32_t w = piece.Width(), h = piece.Height();
  piece.Fill({1, 0, w - 1, h}, NearBlack);
  piece.Fill({0, 1, w, h - 1}, NearBlack);
  FillGradient(piece, {1, 1, w - 1, h - 1}, 0x5068D0, 0x182060);
  piece.Fill({2, 1, w - 2, 2}, 0x98B0FF);
  // The combo digits stand over the middle of the plate, so its word keeps to
  // the left, clear of combos below 100.
  DrawShadowText(piece, 4, 4, assets, "COMBO", TFont::Mini, 0xFFFFFF, 0xFFE060);
  piece.Fill({54, 2, 76, 8}, NearBlack);  // the slot: fill at 55..74, digits beyond
  piece.Fill({55, 3, 75, 7}, 0x101828);
  PutClipped(sheet, ComboTitle, piece);
}

}  // namespace

TImage MakeBigFontSheet(const TAssets& assets) {
  TImage sheet(160, 128);
  DrawBigDigits(sheet, assets);
  DrawItemGained(sheet, assets);
  DrawTitle(sheet, assets, TitleStage, "STAGE", {0xFFFFFF, 0xFFE040, 0xFF6010});
  DrawTitle(sheet, assets, TitleMiss, "MISS!", {0xFFFFFF, 0x90C8FF, 0x3050E0});
  DrawTitle(sheet, assets, TitleClear, "CLEAR!", {0xFFFFFF, 0xFFE040, 0xFF6010});
  DrawTitle(sheet, assets, TitleGameOver, "GAME OVER", {0xFFFFFF, 0xFF8080, 0xC01830});
  DrawComboTitle(sheet, assets);
  return sheet;
}

}  // namespace tabi::assetgen
