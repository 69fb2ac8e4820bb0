// How large the window opens, and whose size it has.
#include "platform/window_size.h"

#include <algorithm>

namespace tabi::platform {

TSize OpeningWindowSize(TSize usable, TSize frame) {
  const std::int32_t width = usable.Width - std::max(frame.Width, 0);
  const std::int32_t height = usable.Height - std::max(frame.Height, 0);
  // With 1920x1040 usable and a 16x39 frame, 1904 / 320 gives 5 and 1001 / 240 gives 4, so n is 4
  // and the window 1280x960. The outer max keeps n at 1 when not even one multiple fits, also when
  // the frame leaves a negative size.
  const std::int32_t n = std::max(1, std::min(width / SmallestWindow.Width, height / SmallestWindow.Height));
  return TSize{SmallestWindow.Width * n, SmallestWindow.Height * n};
}

bool PlausibleWindowSize(TSize size, std::span<const TSize> displays) {
  if (size.Width < SmallestWindow.Width || size.Height < SmallestWindow.Height) return false;
  return std::any_of(displays.begin(), displays.end(),
                     [&](TSize d) { return size.Width <= d.Width && size.Height <= d.Height; });
}

void TWindowSizing::Ask(TSize size, std::span<const TSize> displays) {
  if (PlausibleWindowSize(size, displays)) {
    kind_ = TKind::Player;
    player_ = size;
  } else {
    kind_ = TKind::Picked;
  }
}

TSize TWindowSizing::Wanted(TSize mode, TSize picked) const {
  switch (kind_) {
    case TKind::Player: return player_;
    case TKind::Picked: return picked;
    default: return mode;
  }
}

bool TWindowSizing::TakeReported(TSize size) {
  // An echo of the size the game gave leaves the kind as it was.
  if (size == asked_) return false;
  kind_ = TKind::Player;
  // Storing it in asked_ too makes a repeated report of the same size return false.
  asked_ = player_ = size;
  return true;
}

}  // namespace tabi::platform
