// The input device on the window's messages.
#include "platform/win32/input.h"

namespace tabi::platform::win32 {

// Fills the shared input state from the devices asked for, in their order, and tells whether at
// least one gave a reading. The state is cleared only before the first device, so an empty list
// leaves the previous one standing.
bool TWin32Input::Poll(std::span<const std::int32_t> devices) {
  bool any = false;
  bool first = true;
  for (const std::int32_t device : devices) {
    if (first) state_ = TInputState{};
    first = false;
    if (device == DeviceKeyboard) {
      const std::array<std::int32_t, 2> axes = KeyboardAxes([&](std::int32_t key) { return window_.KeyHeld(key); });
      state_.Axes[0] = axes[0];
      state_.Axes[1] = axes[1];
      any = true;
    } else if (device == DeviceMouse) {
      // Taken before the focus test, so motion gathered while the window was inactive is discarded
      // and not delivered later as a jump.
      const TMouseMotion m = window_.TakeMotion();
      if (!window_.Active()) continue;
      state_.Axes[0] = m.X;
      state_.Axes[1] = m.Y;
      state_.Axes[2] = m.Wheel;
      any = true;
    }
  }
  return any;
}

}  // namespace tabi::platform::win32
