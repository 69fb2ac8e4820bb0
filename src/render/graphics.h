// The game's picture: the back surface, the backwall, the five sprite sheets,
// the rectangle tables cut from them, the blender and the outline-text service.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/text.h"
#include "render/alpha16.h"

namespace tabi {

// Index of the three block pictures of a kind and variant.
enum TBlockPicture : std::int32_t { BlockPictureSingle = 0, BlockPictureTall = 1, BlockPictureWide = 2 };

// Where each picture lies on the sheets; computed once, read every frame.
struct TSpriteTables {
  std::array<TRect, 96> GlyphRects{};                                 // FontSheet, character codes 32..127
  std::array<TRect, 10> SmallDigitRects{};                            // FontSheet, 4x8
  std::array<TRect, 10> TallDigitRects{};                             // FontSheet, 8x16
  std::array<TRect, 10> BigDigitRects{};                              // BigFontSheet, 16x16 (first colour row)
  std::array<std::array<std::array<TRect, 3>, 10>, 10> BlockRects{};  // BlockSheet [kind][variant][picture]
  std::array<TRect, 12> BallRects{};                                  // EffectSheet, 6x6
  std::array<TRect, 12> BarRects{};                                   // EffectSheet, 8x4
  std::array<TRect, 8> FlashRects{};                                  // EffectSheet, 32x32
  std::array<TRect, 7> ItemIconRects{};                               // GaugeSheet, 16x16
};

// Fills every table; reads nothing from the sheets.
void BuildSpriteTables(TSpriteTables& tables);

// Pixel size of the outline text of the help chips and comments.
constexpr std::int32_t ChipTextSize = 12;

struct TGraphics {
  TGraphics() { BuildSpriteTables(Sprites); }

  TSurface BackSurface{320, 240};
  TSurface WallSurface{192, 224};
  TSurface FontSheet{128, 128};
  TSurface BlockSheet{256, 240};
  TSurface GaugeSheet{128, 128};
  TSurface EffectSheet{256, 192};
  TSurface BigFontSheet{160, 128};

  TALPHA16 Alph;
  TSpriteTables Sprites;
  // The outline text of the chips and comments; none draws no such text.
  platform::TTextService* Text = nullptr;
  // The menu background's scroll counter, 0..79, shared by every menu screen.
  std::int32_t MenuBackCounter = 0;
};

// The colour keys, the blending mask and the backwall's first fill, as the
// sheets require them once loaded (also used by tests on sheets of their own).
void SetSheetKeys(TGraphics& graphics);

// "data/150font.bmp" into FontSheet; its key serves BackSurface too.
bool LoadFontSheet(TGraphics& graphics, const std::string& appDir, std::string& error);
// The other four sheets, their keys, the blending mask and WallSurface's first fill.
bool LoadOtherSheets(TGraphics& graphics, const std::string& appDir, std::string& error);
// Both of the above, the font first. error names the file that failed.
bool LoadSheets(TGraphics& graphics, const std::string& appDir, std::string& error);

// The start-up banner on BackSurface: dark blue with the loading notice in the middle.
void DrawLoadingBanner(TGraphics& graphics);

}  // namespace tabi
