// Where the 320x240 picture goes on the display and the colour behind it.
#include "frontend/display_picture.h"

#include <algorithm>

namespace tabi {

namespace {

// Half of what the display has over 320x240: at index 2, (800 - 320) / 2 = 240 and (600 - 240) / 2
// = 180.
constexpr std::int32_t OffsetX[] = {0, 160, 240, 352};
constexpr std::int32_t OffsetY[] = {0, 120, 180, 264};

}  // namespace

void PlacePicture(TStartupState& start, const TSettings& settings) {
  // Keeps an index outside 0..3 from reading past the four-entry tables.
  const std::int32_t index = std::clamp(start.ActiveResolution, 0, 3);
  if (settings.Stretch) {
    start.ScreenOffsetX = start.ScreenOffsetY = 0;
    start.StretchRect = TRect{0, 0, ResolutionWidth[index], ResolutionHeight[index]};
  } else {
    // StretchRect keeps its former value here; only the stretched case sets it.
    start.ScreenOffsetX = OffsetX[index];
    start.ScreenOffsetY = OffsetY[index];
  }
}

std::uint16_t BackColorPixelOf(const TSurface& back, const TSettings& s) {
  return back.ColorOf(0, static_cast<std::uint8_t>(s.Red), static_cast<std::uint8_t>(s.Green),
                      static_cast<std::uint8_t>(s.Blue));
}

}  // namespace tabi
