// The five sprite sheets, the backwall pictures: each built from the sources.
#pragma once

#include <string>

#include "assets.h"

namespace tabi::assetgen {

TImage MakeFontSheet(const TAssets& assets);
TImage MakeBlockSheet(const TAssets& assets);
TImage MakeGaugeSheet(const TAssets& assets);
TImage MakeEffectSheet(const TAssets& assets);
TImage MakeBigFontSheet(const TAssets& assets);
TImage MakeSheet(TSheetId id, const TAssets& assets);

// Backwall picture number (1..16) of the named theme (its look follows the name only).
TImage MakeWall(const std::string& theme, std::int32_t number);
// A number made from a theme's name, the same on every build.
std::uint32_t ThemeSeed(const std::string& theme);

// The colour family of block kind k (0..6 also the item of that slot).
TColor KindColor(std::int32_t kind);

// Helpers shared by the sheet makers.
TImage MirrorX(const TImage& img);
TImage MirrorY(const TImage& img);
// Draws into a picture of the area's size, then copies it there (so nothing spills over).
void PutClipped(TImage& sheet, TArea area, const TImage& piece);

}  // namespace tabi::assetgen
