// Contact sheets: the key shows as a grey checker, so near-black stays visible.
#include "contact.h"

#include "sheets.h"
#include "text.h"

namespace tabi::assetgen {

namespace {

// Enlarges each sheet fourfold, outlines and labels its named rectangles and writes the result as
// a BMP. WriteContactSheets makes a sheet, passes it through Enlarge and then has Outline draw on
// the large picture, with area coordinates multiplied by this same factor.
constexpr int Scale = 4;

TImage Enlarge(const TImage& sheet) {
  TImage big(sheet.Width() * Scale, sheet.Height() * Scale);
  for (std::int32_t y = 0; y < big.Height(); ++y)
    for (std::int32_t x = 0; x < big.Width(); ++x) {
      const TColor c = sheet.At(x / Scale, y / Scale);
      // The checker squares are 8 enlarged pixels wide, which is two pixels of the sheet.
      big.Set(x, y, c != Key ? c : (((x / 8) + (y / 8)) % 2 ? 0x303034 : 0x242428));
    }
  return big;
}

void Outline(TImage& big, const TNamedArea& named, const TAssets& assets, int index) {
  static constexpr TColor colors[4] = {0xFF40FF, 0x40FFFF, 0xFFFF40, 0x40FF40};
  const TColor c = colors[index % 4];
  const TArea a = named.Area;
  big.Frame({a.Left * Scale, a.Top * Scale, a.Right * Scale, a.Bottom * Scale}, c);
  const std::int32_t textWidth = static_cast<std::int32_t>(named.Name.size()) * 8;
  // Areas too small for their label get the outline only. A name of four letters needs 4 * 8 + 4 =
  // 36 enlarged pixels, so an area at least 9 wide.
  if (textWidth + 4 > a.Width() * Scale || a.Height() < 12) return;
  const TMask m = TextMask(assets, named.Name, TFont::Main, 8);
  const std::int32_t x = a.Left * Scale + 2, y = a.Top * Scale + 2;
  big.Fill({x - 1, y - 1, x + textWidth + 1, y + 9}, 0x000000);
  PaintMask(big, x, y, m, Solid(c));
}

}  // namespace

bool WriteContactSheets(const TAssets& assets, const std::string& dir) {
  for (const TSheetInfo& info : Sheets) {
    TImage big = Enlarge(MakeSheet(info.Id, assets));
    int index = 0;
    for (const TNamedArea& named : NamedAreas(info.Id)) Outline(big, named, assets, index++);
    // The first failed write ends the run; sheets written before it stay on disk.
    if (!WriteFile(dir + "/" + info.FileName, EncodeBmp(big))) return false;
  }
  return true;
}

}  // namespace tabi::assetgen
