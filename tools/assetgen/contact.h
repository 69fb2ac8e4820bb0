// Contact sheets for review: each sheet enlarged, its named rectangles outlined and labelled.
#pragma once

#include <string>

#include "assets.h"

namespace tabi::assetgen {

// Writes DIR/<sheet file name> for each of the five sheets; false on a write error.
bool WriteContactSheets(const TAssets& assets, const std::string& dir);

}  // namespace tabi::assetgen
