// The SDL window: the screen shown scaled to fit, aspect kept, through the
// cheapest way this machine has (see sdl_present.h).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_present.h"
#include "platform/window_size.h"

namespace tabi::platform {

class TSdlDisplay final : public TDisplay {
 public:
  // Null with the reason in error when no window can be made. The way of
  // presenting is chosen here: a GPU's renderer where there is one, else our
  // own scaling onto the window's framebuffer (on X11 one shared with the
  // server); TABI_PRESENT=software or gpu forces either, and
  // TABI_PRESENT=sdl-framebuffer our scaling onto SDL's framebuffer.
  static std::unique_ptr<TSdlDisplay> Create(std::string& error);
  ~TSdlDisplay() override;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;

  // The four modes of 16 bits: our layer scales any of them to any desktop.
  bool HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) override;
  // Desktop full screen, the picture scaled to fit with black borders.
  void SetFullScreenMode(std::int32_t width, std::int32_t height) override;
  // A resizable window, the mode's picture scaled to it the same way: of the
  // size SetWindowSize asked for, else of the mode's size.
  void SetWindowedMode(std::int32_t width, std::int32_t height) override;
  void SetWindowSize(std::int32_t width, std::int32_t height) override;
  void SetWholeNumberScaling(bool on) override;
  // Whether a size change the window system reports is the player's own: in
  // window mode, neither maximised nor minimised, and not the size the game
  // gave the window. Such a size is the window's size from then on.
  bool TakePlayerSize(std::int32_t width, std::int32_t height);
  bool IsWindowed() const override { return windowed_; }
  // Shows the screen; a picture that has not changed is not sent again.
  void Present() override;
  void Minimize() override;
  bool IsMinimized() const override;
  // The X11 window id (the HWND on Windows); 0 on Wayland or offscreen.
  std::uint64_t NativeWindowHandle() const override;
  void SetIcon(const TSurface& icon) override;

  SDL_Window* Window() const { return window_; }
  // Whether a mode was set, so the window is on the screen.
  bool Shown() const { return shown_; }
  // "software" or "renderer": how the picture reaches the window.
  const char* PresentPath() const { return renderer_ != nullptr ? "renderer" : "software"; }

 private:
  TSdlDisplay() = default;
  void SetMode(std::int32_t width, std::int32_t height);
  bool UseRenderer(bool allowSoftwareRasteriser, std::string& error);
  // Our own scaling, onto our own shared pixels where the system has them.
  void UseSoftware(bool ownFramebuffer);
  static int WatchWindow(void* self, SDL_Event* event);
  // The client size window mode asks for now.
  TSize WantedWindowSize();
  // The picked size again once the window manager tells the frame's size,
  // which it does some time after the window is shown.
  void FitPickedSizeToFrame();
  // The window manager's frame around the client area; none while it is
  // full screen or undecorated, so the last one seen is kept.
  TSize FrameSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TSdlPresenter> presenter_;
  // The framebuffer is our own shared memory with the X server, not SDL's.
  bool ownFramebuffer_ = false;
  bool windowed_ = true;
  bool shown_ = false;
  bool wholeNumber_ = false;
  TWindowSizing sizing_;
  bool frameSeen_ = false;
  TSize frame_{};
  // The window lost its pixels or changed size: draw everything again.
  bool redraw_ = true;
};

}  // namespace tabi::platform
