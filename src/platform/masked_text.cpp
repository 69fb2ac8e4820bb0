// The text masks: made on first use, drawn pixel by pixel, clipped by the surface.
#include "platform/masked_text.h"

namespace tabi::platform {
namespace {

// Comments and help texts are few; a full cache is simply started again.
constexpr std::size_t CacheLimit = 512;

}  // namespace

void TMaskedTextService::DrawText(TSurface& target, std::int32_t x, std::int32_t y, const std::string& sjisText,
                                  const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) {
  const TTextMask& mask = MaskOf(sjisText, fontName, pixelSize);
  for (std::int32_t j = 0; j < mask.Height; ++j) {
    const std::uint8_t* bits = mask.Bits.data() + static_cast<std::size_t>(j) * mask.Width;
    for (std::int32_t i = 0; i < mask.Width; ++i)
      if (bits[i] != 0) target.WritePixel(x + i, y + j, color);
  }
}

std::int32_t TMaskedTextService::TextWidth(const std::string& sjisText, const std::string& fontName,
                                           std::int32_t pixelSize) {
  return MaskOf(sjisText, fontName, pixelSize).Width;
}

const TTextMask& TMaskedTextService::MaskOf(const std::string& sjisText, const std::string& fontName,
                                            std::int32_t pixelSize) {
  TKey key{fontName, pixelSize, sjisText};
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  if (masks_.size() >= CacheLimit) masks_.clear();
  TTextMask& mask = masks_[key];
  if (!sjisText.empty()) Render(sjisText, fontName, pixelSize, mask);
  return mask;
}

}  // namespace tabi::platform
