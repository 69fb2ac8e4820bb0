// The window as the display: the 320x240 picture (in the display back buffer
// of the mode's size) shown with GDI, scaled to fit, aspect kept, or by whole
// numbers; the window's size picked, given by the player, or the mode's.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "platform/screen_picture.h"
#include "platform/win32/window.h"
#include "platform/window_size.h"

namespace tabi::platform::win32 {

class TWin32Display final : public TDisplay {
 public:
  explicit TWin32Display(TWindow& window);
  // The four modes of 16 bits: GDI scales any of them to any desktop.
  bool HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) override;
  // A borderless window over the whole monitor, the picture scaled to fit with black borders.
  void SetFullScreenMode(std::int32_t width, std::int32_t height) override;
  // A resizable window, centred on the monitor's work area, whose client area
  // has the size SetWindowSize asked for (the player's, or the one picked for
  // the work area), else the mode's size.
  void SetWindowedMode(std::int32_t width, std::int32_t height) override;
  void SetWindowSize(std::int32_t width, std::int32_t height) override;
  void SetWholeNumberScaling(bool on) override;
  bool IsWindowed() const override { return windowed_; }
  // Fitted: StretchDIBits of the display back buffer as a 16-bit 5-6-5 DIB.
  // Whole numbers: the picture scaled by us at the window's own pixels.
  void Present() override;
  void Minimize() override;
  bool IsMinimized() const override;
  // The HWND: the mascots' answers are addressed to it.
  std::uint64_t NativeWindowHandle() const override;
  bool Shown() const { return shown_; }
  // Whether a client size the window reports is the player's own: in window
  // mode, neither maximised nor minimised, not while the game sizes the
  // window, and not the size the game gave it. Such a size is the window's
  // size from then on.
  bool TakePlayerSize(std::int32_t width, std::int32_t height);

 private:
  void Show();
  // The window's style and outer rectangle set by the game, not the player.
  void Place(DWORD style, HWND after, int x, int y, int w, int h);
  // The client size window mode asks for now.
  TSize WantedWindowSize() const;
  void Draw(HDC dc);
  void DrawFitted(HDC dc, std::int32_t width, std::int32_t height);
  void DrawWholeNumber(HDC dc, std::int32_t width, std::int32_t height);

  TWindow& window_;
  bool windowed_ = true;
  bool shown_ = false;
  bool wholeNumber_ = false;
  // True while the game itself moves or sizes the window.
  bool placing_ = false;
  TWindowSizing sizing_;
  // Whole numbers: the screen laid out, then at the window's pixels, drawn here.
  TScreenLayout layout_, scaled_;
  std::vector<std::uint16_t> pixels_;
};

}  // namespace tabi::platform::win32
