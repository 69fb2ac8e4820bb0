// Whole-number scaling: the screen placed in a window so that every pixel of
// its picture becomes k x k window pixels, k as large as fits (at least 1),
// centred, black borders around it.
#pragma once

#include <cstdint>

#include "platform/screen_picture.h"

namespace tabi::platform {

// Where the screen goes in a window of this size. A window smaller than the
// screen at k = 1 gets a viewport reaching past its edges, the picture still
// in the middle.
TRect WholeNumberViewport(const TScreenLayout& screen, std::int32_t windowWidth, std::int32_t windowHeight);

// The screen as that viewport shows it, one pixel of out for each window
// pixel: the picture's target k times as large, each line over the window
// rows its screen row covers. out.RowFill is reused between calls.
void LayoutInViewport(const TScreenLayout& screen, TRect viewport, TScreenLayout& out);

}  // namespace tabi::platform
