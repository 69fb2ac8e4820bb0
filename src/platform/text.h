// Text drawn with an outline font onto a surface (the help chips and the
// stage comments): what the original drew with GDI on a surface's canvas.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/text_encoding.h"

namespace tabi::platform {

class TTextService {
 public:
  virtual ~TTextService() = default;
  // Draws Shift_JIS text with its top-left corner at (x, y), crisp (no
  // anti-aliasing), clipped to the surface. fontName is looked up by name with
  // a Japanese fallback; pixelSize is the character height.
  virtual void DrawText(TSurface& target, std::int32_t x, std::int32_t y, const std::string& sjisText,
                        const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) = 0;
  // Width in pixels the same text would take.
  virtual std::int32_t TextWidth(const std::string& sjisText, const std::string& fontName, std::int32_t pixelSize) = 0;

  // The same for UTF-8 text, every letter as it is (what the system says:
  // paths in any script, in the warning box); by default through Shift_JIS.
  virtual void DrawUtf8Text(TSurface& target, std::int32_t x, std::int32_t y, const std::string& utf8Text,
                            const std::string& fontName, std::int32_t pixelSize, std::uint16_t color) {
    DrawText(target, x, y, Utf8ToShiftJis(utf8Text), fontName, pixelSize, color);
  }
  virtual std::int32_t Utf8TextWidth(const std::string& utf8Text, const std::string& fontName, std::int32_t pixelSize) {
    return TextWidth(Utf8ToShiftJis(utf8Text), fontName, pixelSize);
  }
};

}  // namespace tabi::platform
