// Poll for the Win32 backend: the keys the window's messages left held, and
// the raw mouse motion gathered since the last read.
#pragma once

#include "platform/platform.h"
#include "platform/win32/window.h"

namespace tabi::platform::win32 {

class TWin32Input final : public TInput {
 public:
  explicit TWin32Input(TWindow& window) : window_(window) {}
  // Keyboard: the arrows and the keypad. Mouse: motion and wheel (120 a
  // notch) since the previous read. Both read nothing while another program
  // has the focus (the devices are foreground-only); the mouse then fails.
  bool Poll(std::span<const std::int32_t> devices) override;

 private:
  TWindow& window_;
};

}  // namespace tabi::platform::win32
