// Text drawn with an outline font onto a surface (the help chips and the
// stage comments): what the original drew with GDI on a surface's canvas.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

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
};

}  // namespace tabi::platform
