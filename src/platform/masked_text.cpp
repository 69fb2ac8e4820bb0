// The text masks: made on first use, drawn pixel by pixel, clipped by the surface.
#include "platform/masked_text.h"

namespace tabi::platform {
namespace {

// Comments and help texts are few; a full cache is simply started again.
constexpr std::size_t CacheLimit = 512;

}  // namespace

void TMaskedTextService::Draw(TSurface& target, std::int32_t x, std::int32_t y, const TTextMask& mask,
                              std::uint16_t color) {
  for (std::int32_t j = 0; j < mask.Height; ++j) {
    const std::uint8_t* bits = mask.Bits.data() + static_cast<std::size_t>(j) * mask.Width;
    for (std::int32_t i = 0; i < mask.Width; ++i)
      if (bits[i] != 0) target.WritePixel(x + i, y + j, color);
  }
}

void TMaskedTextService::DrawText(TSurface& target, std::int32_t x, std::int32_t y, const std::string& sjisText,
                                  const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) {
  Draw(target, x, y, MaskOf(sjisText, false, fontName, pixelSize), color);
}

std::int32_t TMaskedTextService::TextWidth(const std::string& sjisText, const std::string& fontName,
                                           std::int32_t pixelSize) {
  return MaskOf(sjisText, false, fontName, pixelSize).Width;
}

void TMaskedTextService::DrawUtf8Text(TSurface& target, std::int32_t x, std::int32_t y, const std::string& utf8Text,
                                      const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) {
  Draw(target, x, y, MaskOf(utf8Text, true, fontName, pixelSize), color);
}

std::int32_t TMaskedTextService::Utf8TextWidth(const std::string& utf8Text, const std::string& fontName,
                                               std::int32_t pixelSize) {
  return MaskOf(utf8Text, true, fontName, pixelSize).Width;
}

// The game's Shift_JIS is converted once, when its mask is made.
const TTextMask& TMaskedTextService::MaskOf(const std::string& text, bool utf8, const std::string& fontName,
                                            std::int32_t pixelSize) {
  TKey key{fontName, pixelSize, utf8, text};
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  if (masks_.size() >= CacheLimit) masks_.clear();
  TTextMask& mask = masks_[key];
  if (!text.empty()) Render(utf8 ? text : ShiftJisToUtf8(text), fontName, pixelSize, mask);
  return mask;
}

}  // namespace tabi::platform
