// Where the 320x240 picture goes on the display and the colour behind it:
// start-up and the options screen work them out with these.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

namespace tabi {

// The four resolutions, by their index in Settings.VGA.
constexpr std::int32_t ResolutionWidth[] = {320, 640, 800, 1024};
constexpr std::int32_t ResolutionHeight[] = {240, 480, 600, 768};

// The whole screen when stretched, else the offset that centres the picture
// at the active resolution.
void PlacePicture(TStartupState& start, const TSettings& settings);
// BackColorPixel from the low 8 bits of Settings.Red, Green and Blue.
std::uint16_t BackColorPixelOf(const TSurface& back, const TSettings& settings);

}  // namespace tabi
