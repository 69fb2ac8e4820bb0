// Review pictures of a play frame and a menu frame built from the sheets.
#pragma once

#include <string>

#include "assets.h"

namespace tabi::assetgen {

// Writes DIR/preview-play.bmp and DIR/preview-menu.bmp (3x size); false on a write error.
bool WritePreviews(const TAssets& assets, const std::string& dir);

}  // namespace tabi::assetgen
