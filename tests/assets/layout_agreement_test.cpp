// The renderer's sprite tables and the generator's layout describe the same
// sheets: every rectangle the game cuts is a picture the generator drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheetlayout/sheet_layout.h"
#include "render/graphics.h"

namespace tabi {
namespace {

using sheets::NamedAreas;
using sheets::TArea;
using sheets::TSheetId;

bool Within(const TRect& r, const TArea& a) {
  return r.Left >= a.Left && r.Top >= a.Top && r.Right <= a.Right && r.Bottom <= a.Bottom;
}

// The name of the drawn picture the rectangle lies in, or "" when none holds it.
std::string HoldingArea(TSheetId sheet, const TRect& r) {
  for (const auto& named : NamedAreas(sheet))
    if (Within(r, named.Area)) return named.Name;
  return {};
}

template <typename Table>
void ExpectAllDrawn(TSheetId sheet, const Table& table, const char* what, std::vector<int> blanks = {}) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (std::find(blanks.begin(), blanks.end(), static_cast<int>(i)) != blanks.end()) continue;
    const TRect& r = table[i];
    EXPECT_FALSE(HoldingArea(sheet, r).empty())
        << what << "[" << i << "] at " << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
  }
}

TEST(LayoutAgreement, EverySpriteTableRectIsADrawnPicture) {
  TSpriteTables t;
  BuildSpriteTables(t);
  // The space and "{" are blank cells of the font.
  ExpectAllDrawn(TSheetId::Font, t.GlyphRects, "GlyphRects", {0, 123 - 32});
  ExpectAllDrawn(TSheetId::Font, t.SmallDigitRects, "SmallDigitRects");
  ExpectAllDrawn(TSheetId::Font, t.TallDigitRects, "TallDigitRects");
  ExpectAllDrawn(TSheetId::BigFont, t.BigDigitRects, "BigDigitRects");
  ExpectAllDrawn(TSheetId::Effect, t.BallRects, "BallRects");
  ExpectAllDrawn(TSheetId::Effect, t.BarRects, "BarRects");
  ExpectAllDrawn(TSheetId::Effect, t.FlashRects, "FlashRects");
  ExpectAllDrawn(TSheetId::Gauge, t.ItemIconRects, "ItemIconRects");
  for (int kind = 0; kind < 10; ++kind)
    for (int variant = 0; variant < 10; ++variant)
      for (int picture = 0; picture < 3; ++picture) {
        const TRect& r = t.BlockRects[kind][variant][picture];
        EXPECT_FALSE(HoldingArea(TSheetId::Block, r).empty())
            << "block kind " << kind << " variant " << variant << " picture " << picture;
      }
}

}  // namespace
}  // namespace tabi
