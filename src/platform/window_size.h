// How large the window opens: the player's own size while a display can hold
// it, else the largest whole multiple of 320x240 that fits the desktop.
#pragma once

#include <cstdint>
#include <span>

namespace tabi::platform {

struct TSize {
  std::int32_t Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

// The smallest window: the picture at its own size.
constexpr TSize SmallestWindow{320, 240};

// The largest n times 320x240 (n at least 1) whose window, with its frame
// around it, fits the desktop's usable area.
TSize OpeningWindowSize(TSize usable, TSize frame);

// Whether a size the player gave the window can be given again: no smaller
// than the smallest window, no larger than one of the displays.
bool PlausibleWindowSize(TSize size, std::span<const TSize> displays);

}  // namespace tabi::platform
