// The part the text services share: each text is rasterised once into a mask
// of the pixels its glyphs cover, kept, and drawn from there in one colour.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text.h"

namespace tabi::platform {

// One rendered text: 1 where the glyphs cover a pixel.
struct TTextMask {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint8_t> Bits;
};

class TMaskedTextService : public TTextService {
 public:
  void DrawText(TSurface& target, std::int32_t x, std::int32_t y, const std::string& sjisText,
                const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) final;
  std::int32_t TextWidth(const std::string& sjisText, const std::string& fontName, std::int32_t pixelSize) final;
  void DrawUtf8Text(TSurface& target, std::int32_t x, std::int32_t y, const std::string& utf8Text,
                    const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) final;
  std::int32_t Utf8TextWidth(const std::string& utf8Text, const std::string& fontName, std::int32_t pixelSize) final;

 protected:
  // Rasterises the UTF-8 text crisp into mask; leaves it empty when it cannot.
  virtual void Render(const std::string& utf8Text, const std::string& fontName, std::int32_t pixelSize,
                      TTextMask& mask) = 0;

 private:
  // The font, the size, whether the text is UTF-8 already, the text.
  using TKey = std::tuple<std::string, std::int32_t, bool, std::string>;
  const TTextMask& MaskOf(const std::string& text, bool utf8, const std::string& fontName, std::int32_t pixelSize);
  static void Draw(TSurface& target, std::int32_t x, std::int32_t y, const TTextMask& mask, std::uint16_t color);
  std::map<TKey, TTextMask> masks_;
};

}  // namespace tabi::platform
