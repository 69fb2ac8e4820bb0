// The sprite sheets: their rectangle tables, loading and colour keys.
#include "content/data_files.h"
#include "render/graphics.h"

namespace tabi {

// Cuts the sprite sheets into source rectangles, loads their bitmaps and gives them colour keys.
// The font sheet loads on its own first, because the loading banner is drawn from it while the
// others are still to come. The other sheets follow, and the keys are set last, since they are
// read from pixels of loaded sheets.
void BuildSpriteTables(TSpriteTables& t) {
  // Sixteen glyphs to a row: 'A' is 65, index 33, so column 1 of row 2, at (8, 16).
  for (std::int32_t c = 32; c < 128; ++c)
    t.GlyphRects[c - 32] = MakeRect(8 * ((c - 32) % 16), 8 * ((c - 32) / 16), 8, 8);
  for (std::int32_t i = 0; i < 10; ++i) {
    t.SmallDigitRects[i] = MakeRect(4 * i, 64, 4, 8);
    t.TallDigitRects[i] = MakeRect(8 * i, 48, 8, 16);
    t.BigDigitRects[i] = MakeRect(16 * i, 0, 16, 16);
  }
  // The three shapes occupy separate areas: for k 3 and v 2, wide is at (48, 16), tall at (24,
  // 112) and single at (104, 96).
  for (std::int32_t k = 0; k < 10; ++k) {
    for (std::int32_t v = 0; v < 10; ++v) {
      t.BlockRects[k][v][BlockPictureWide] = MakeRect(16 * k, 8 * v, 16, 8);
      t.BlockRects[k][v][BlockPictureTall] = MakeRect(8 * k, 80 + 16 * v, 8, 16);
      t.BlockRects[k][v][BlockPictureSingle] = MakeRect(80 + 8 * k, 80 + 8 * v, 8, 8);
    }
  }
  for (std::int32_t i = 0; i < 12; ++i) {
    t.BallRects[i] = MakeRect(48 + 6 * i, 42, 6, 6);
    t.BarRects[i] = MakeRect(16 + 8 * (i % 3), 32 + 4 * (i / 3), 8, 4);
  }
  for (std::int32_t i = 0; i < 8; ++i) t.FlashRects[i] = MakeRect(32 * i, 0, 32, 32);
  for (std::int32_t i = 0; i < 7; ++i) t.ItemIconRects[i] = MakeRect(16 * i, 112, 16, 16);
}

void SetSheetKeys(TGraphics& g) {
  // The font sheet's corner pixel is the key for the sheets that share its background; EffectSheet
  // supplies its own.
  const std::uint16_t key = g.FontSheet.ReadPixel(0, 0);
  g.FontSheet.SetColorKey(key);
  g.BackSurface.SetColorKey(key);
  g.BlockSheet.SetColorKey(key);
  g.GaugeSheet.SetColorKey(key);
  g.BigFontSheet.SetColorKey(key);
  g.EffectSheet.SetColorKey(g.EffectSheet.ReadPixel(0, 0));
  g.Alph.SetMaskFromPixel(g.EffectSheet, 60, 4);
  const std::uint16_t blue = g.WallSurface.ColorOf(0, 0, 0, 128);
  // Filled with its own key, the wall is wholly transparent to keyed copies until something is
  // drawn on it.
  g.WallSurface.Fill(TRect{0, 0, g.WallSurface.Width(), g.WallSurface.Height()}, blue);
  g.WallSurface.SetColorKey(blue);
}

namespace {

bool LoadSheet(TSurface& sheet, const std::string& appDir, const char* name, std::string& error) {
  // appDir must end with a separator, as nothing is added before "data/".
  const std::string path = appDir + "data/" + name;
  const TBitmapResult result = LoadBitmap(sheet, path);
  if (result.Ok) return true;
  error = result.Error;  // it names the file already
  return false;
}

}  // namespace

bool LoadFontSheet(TGraphics& g, const std::string& appDir, std::string& error) {
  if (!LoadSheet(g.FontSheet, appDir, SheetFiles[0], error)) return false;
  g.FontSheet.SetColorKey(g.FontSheet.ReadPixel(0, 0));
  // Set here already, since SetSheetKeys runs only after the remaining sheets have loaded.
  g.BackSurface.SetColorKey(g.FontSheet.ColorKey());
  return true;
}

bool LoadOtherSheets(TGraphics& g, const std::string& appDir, std::string& error) {
  // The first failure returns at once, with error naming that sheet and no keys set.
  if (!LoadSheet(g.BlockSheet, appDir, SheetFiles[1], error)) return false;
  if (!LoadSheet(g.GaugeSheet, appDir, SheetFiles[2], error)) return false;
  if (!LoadSheet(g.EffectSheet, appDir, SheetFiles[3], error)) return false;
  if (!LoadSheet(g.BigFontSheet, appDir, SheetFiles[4], error)) return false;
  SetSheetKeys(g);
  return true;
}

bool LoadSheets(TGraphics& g, const std::string& appDir, std::string& error) {
  return LoadFontSheet(g, appDir, error) && LoadOtherSheets(g, appDir, error);
}

void DrawLoadingBanner(TGraphics& g) {
  g.BackSurface.Fill(TRect{0, 0, 320, 240}, g.BackSurface.ColorOf(0, 0, 0, 128));
  // The strip is 128 pixels wide, so x 96 leaves 96 pixels on either side of the 320.
  g.BackSurface.CopyRect(96, 120, g.FontSheet, TRect{0, 96, 128, 104}, true);
}

}  // namespace tabi
