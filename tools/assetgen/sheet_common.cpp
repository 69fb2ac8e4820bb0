// Helpers shared by the sheet makers, and the dispatch by sheet.
#include "sheets.h"

namespace tabi::assetgen {

// Gives the sheet makers mirroring, clipped pasting and block colours, and builds a sheet by its
// id. The mirrors return a new image, while PutClipped changes the sheet it is given. MakeSheet
// hands the work to the maker for that id and quantizes the result, so callers get each sheet
// already reduced.
TImage MirrorX(const TImage& img) {
  TImage out(img.Width(), img.Height());
  for (std::int32_t y = 0; y < img.Height(); ++y)
    for (std::int32_t x = 0; x < img.Width(); ++x) out.Set(img.Width() - 1 - x, y, img.At(x, y));
  return out;
}

TImage MirrorY(const TImage& img) {
  TImage out(img.Width(), img.Height());
  for (std::int32_t y = 0; y < img.Height(); ++y)
    for (std::int32_t x = 0; x < img.Width(); ++x) out.Set(x, img.Height() - 1 - y, img.At(x, y));
  return out;
}

void PutClipped(TImage& sheet, TArea area, const TImage& piece) {
  // The smaller of area and piece sets the limit, so a large piece loses its right and bottom and
  // cannot spill into a neighbouring area.
  for (std::int32_t y = 0; y < area.Height() && y < piece.Height(); ++y)
    for (std::int32_t x = 0; x < area.Width() && x < piece.Width(); ++x)
      if (piece.At(x, y) != Key) sheet.Set(area.Left + x, area.Top + y, piece.At(x, y));
}

TColor KindColor(std::int32_t kind) {
  static constexpr TColor colors[] = {0xF03838, 0xFF9020, 0xF0D020, 0x40D040, 0x30C8E0,
                                      0x3868F0, 0xB048F0, 0x585870, 0x806048, 0x9098A8};
  // Kinds outside 0 to 9 get grey instead of reading past the table.
  return kind >= 0 && kind < 10 ? colors[kind] : 0x808080;
}

TImage MakeSheet(TSheetId id, const TAssets& assets) {
  TImage img;
  switch (id) {
    case TSheetId::Font: img = MakeFontSheet(assets); break;
    case TSheetId::Block: img = MakeBlockSheet(assets); break;
    case TSheetId::Gauge: img = MakeGaugeSheet(assets); break;
    case TSheetId::Effect: img = MakeEffectSheet(assets); break;
    case TSheetId::BigFont: img = MakeBigFontSheet(assets); break;
  }
  img.Quantize();
  return img;
}

}  // namespace tabi::assetgen
