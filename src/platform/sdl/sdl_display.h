// The SDL window: the display back buffer shown scaled to fit, aspect kept.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tabi::platform {

class TSdlDisplay final : public TDisplay {
 public:
  // Null with the reason in error when no window or renderer can be made.
  static std::unique_ptr<TSdlDisplay> Create(std::string& error);
  ~TSdlDisplay() override;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;

  // The four modes of 16 bits: our layer scales any of them to any desktop.
  bool HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) override;
  // Desktop full screen, the picture scaled to fit with black borders.
  void SetFullScreenMode(std::int32_t width, std::int32_t height) override;
  // A resizable window of the mode's size, scaled the same way when resized.
  void SetWindowedMode(std::int32_t width, std::int32_t height) override;
  bool IsWindowed() const override { return windowed_; }
  // Uploads the display back buffer and shows it.
  void Present() override;
  void Minimize() override;
  bool IsMinimized() const override;
  // The X11 window id (the HWND on Windows); 0 on Wayland or offscreen.
  std::uint64_t NativeWindowHandle() const override;
  void SetIcon(const TSurface& icon) override;

  SDL_Window* Window() const { return window_; }
  // Whether a mode was set, so the window is on the screen.
  bool Shown() const { return shown_; }

 private:
  TSdlDisplay() = default;
  void SetMode(std::int32_t width, std::int32_t height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool windowed_ = true;
  bool shown_ = false;
};

}  // namespace tabi::platform
