// The window as the display: the 320x240 picture (in the display back buffer
// of the mode's size) shown with GDI, scaled to fit, aspect kept.
#pragma once

#include "platform/platform.h"
#include "platform/win32/window.h"

namespace tabi::platform::win32 {

class TWin32Display final : public TDisplay {
 public:
  explicit TWin32Display(TWindow& window);
  // The four modes of 16 bits: GDI scales any of them to any desktop.
  bool HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) override;
  // A borderless window over the whole monitor, the picture scaled to fit with black borders.
  void SetFullScreenMode(std::int32_t width, std::int32_t height) override;
  // A window whose client area is the mode's size (resizable, scaled the same way).
  void SetWindowedMode(std::int32_t width, std::int32_t height) override;
  bool IsWindowed() const override { return windowed_; }
  // StretchDIBits of the display back buffer as a 16-bit 5-6-5 DIB.
  void Present() override;
  void Minimize() override;
  bool IsMinimized() const override;
  // The HWND: the mascots' answers are addressed to it.
  std::uint64_t NativeWindowHandle() const override;
  bool Shown() const { return shown_; }

 private:
  void Show();
  void Draw(HDC dc);

  TWindow& window_;
  bool windowed_ = true;
  bool shown_ = false;
};

}  // namespace tabi::platform::win32
