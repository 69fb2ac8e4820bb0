// The SDL window, renderer and the streaming texture the picture goes through.
#include "platform/sdl/sdl_display.h"

#include <vector>

#include <SDL_syswm.h>

namespace tabi::platform {

namespace {
// UTF-8, as SDL wants it.
constexpr const char* WindowTitle = "たびわる Ver. 1.55k+";
}  // namespace

std::unique_ptr<TSdlDisplay> TSdlDisplay::Create(std::string& error) {
  std::unique_ptr<TSdlDisplay> d(new TSdlDisplay());
  // Nearest neighbour: the pixels stay sharp however far they are stretched.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Hidden until the game sets its first mode.
  d->window_ = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (d->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, 0);
  if (d->renderer_ == nullptr) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (d->renderer_ == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  d->ResizeScreen(320, 240);
  return d;
}

TSdlDisplay::~TSdlDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool TSdlDisplay::HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) {
  if (bits != 16) return false;
  return (width == 320 && height == 240) || (width == 640 && height == 480) || (width == 800 && height == 600) ||
         (width == 1024 && height == 768);
}

void TSdlDisplay::SetMode(std::int32_t width, std::int32_t height) {
  ResizeScreen(width, height);
  int texW = 0, texH = 0;
  if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &texW, &texH);
  if (texture_ == nullptr || texW != width || texH != height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  // The renderer scales the mode's picture to the window, aspect kept, black borders.
  SDL_RenderSetLogicalSize(renderer_, width, height);
}

void TSdlDisplay::SetWindowedMode(std::int32_t width, std::int32_t height) {
  if (!windowed_) SDL_SetWindowFullscreen(window_, 0);
  windowed_ = true;
  SetMode(width, height);
  SDL_SetWindowSize(window_, width, height);
  if (!shown_) {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
  }
}

void TSdlDisplay::SetFullScreenMode(std::int32_t width, std::int32_t height) {
  windowed_ = false;
  SetMode(width, height);
  // The size the window comes back to when the game switches to window mode.
  SDL_SetWindowSize(window_, width, height);
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_RaiseWindow(window_);
}

void TSdlDisplay::Present() {
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, screen_.Pixels().data(), screen_.Width() * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void TSdlDisplay::Minimize() { SDL_MinimizeWindow(window_); }

bool TSdlDisplay::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void TSdlDisplay::SetIcon(const TSurface& icon) {
  // 5-6-5 widened to 8-8-8-8 with the key colour clear, as window managers want.
  std::vector<std::uint32_t> argb(icon.Pixels().size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t p = icon.Pixels()[i];
    const std::uint32_t r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
    argb[i] = (p == icon.ColorKey() ? 0u : 0xFF000000u) | r << 16 | g << 8 | b;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

std::uint64_t TSdlDisplay::NativeWindowHandle() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ == nullptr || SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<std::uint64_t>(info.info.x11.window);
#endif
#if defined(SDL_VIDEO_DRIVER_WINDOWS)
  if (info.subsystem == SDL_SYSWM_WINDOWS) return reinterpret_cast<std::uintptr_t>(info.info.win.window);
#endif
  return 0;  // Wayland and the offscreen driver have no window id
}

}  // namespace tabi::platform
