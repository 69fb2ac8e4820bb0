// The game's icon for desktops (32, 64, 128 and 256 pixels), drawn from the
// generated sheets, and the PNG files that carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace tabi::assetgen {

// The 32 x 32 icon: blocks, a ball and the bar over the menu backdrop.
TImage MakeIcon(const TImage& blockSheet, const TImage& effectSheet);
// The picture enlarged n times, each pixel an n x n square.
TImage ScaleUp(const TImage& img, std::int32_t n);
// The picture at size x size, each pixel the nearest of the original.
TImage ScaleTo(const TImage& img, std::int32_t size);
// A Windows icon file holding each picture (square, 16 to 256 pixels) as an
// opaque 32-bit bitmap, as the resource compiler takes it.
std::vector<std::uint8_t> EncodeIco(const std::vector<TImage>& pictures);
// An RGB PNG of the picture (stored, uncompressed deflate blocks).
std::vector<std::uint8_t> EncodePng(const TImage& img);

}  // namespace tabi::assetgen
