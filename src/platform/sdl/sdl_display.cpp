// The SDL window, the choice of how to present, and the mode switches.
#include "platform/sdl/sdl_display.h"

#include <vector>

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/sdl/sdl_x11_framebuffer.h"

namespace tabi::platform {

namespace {

// UTF-8, as SDL wants it.
constexpr const char* WindowTitle = "たびわる Ver. 1.55k+";

enum class TPathChoice : std::uint8_t { Auto, Software, SdlFramebuffer, Renderer };

TPathChoice ForcedPath() {
  const char* forced = std::getenv("TABI_PRESENT");
  if (forced == nullptr) return TPathChoice::Auto;
  if (std::strcmp(forced, "software") == 0) return TPathChoice::Software;
  if (std::strcmp(forced, "sdl-framebuffer") == 0) return TPathChoice::SdlFramebuffer;
  if (std::strcmp(forced, "gpu") == 0) return TPathChoice::Renderer;
  return TPathChoice::Auto;
}

// A GPU shows itself as a render node; without one, OpenGL would only be a
// software rasteriser, slower than our own scaling and long to start.
bool HasRenderNode() {
  std::error_code ec;
  // With ec passed, a directory that cannot be opened gives an empty range instead of an
  // exception, and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    // rfind from position 0 is a prefix test: renderD128 passes, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Whether the renderer draws on the CPU after all (SDL's own, or Mesa's rasterisers).
bool DrawsOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  // The prefix takes in opengles2 as well; a renderer on another API counts as hardware from here
  // on.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using TGetString = const unsigned char* (*)(unsigned int);
  // The function comes through SDL and asks the context the renderer has just made, so it must run
  // after SDL_CreateRenderer.
  const auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int GlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(GlRenderer));
  if (name == nullptr) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (std::strstr(name, cpu) != nullptr) return true;
  }
  return false;
}

// The usable area of the display the window is on (all of it where the
// system keeps no panels apart).
TSize UsableArea(SDL_Window* window) {
  // SDL answers with a negative index on failure; the first display stands in.
  const int index = std::max(SDL_GetWindowDisplayIndex(window), 0);
  SDL_Rect r{};
  // The full bounds are asked for only when the usable ones fail, and r holds whichever call
  // worked.
  if (SDL_GetDisplayUsableBounds(index, &r) != 0 && SDL_GetDisplayBounds(index, &r) != 0) return SmallestWindow;
  return TSize{r.w, r.h};
}

// Full bounds, panels included. A display that cannot be read is left out, so the list may be
// shorter than the display count.
std::vector<TSize> DisplaySizes() {
  std::vector<TSize> sizes;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) sizes.push_back(TSize{r.w, r.h});
  }
  return sizes;
}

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
  SDL_SetWindowMinimumSize(d->window_, SmallestWindow.Width, SmallestWindow.Height);
  const TPathChoice choice = ForcedPath();
  if (choice == TPathChoice::Software || choice == TPathChoice::SdlFramebuffer ||
      (choice == TPathChoice::Auto && !HasRenderNode())) {
    d->UseSoftware(choice != TPathChoice::SdlFramebuffer);
  } else if (!d->UseRenderer(choice == TPathChoice::Renderer, error)) {
    return nullptr;
  }
  SDL_AddEventWatch(&TSdlDisplay::WatchWindow, d.get());
  d->ResizeScreen(320, 240);
  return d;
}

void TSdlDisplay::UseSoftware(bool ownFramebuffer) {
  // On X11 the window's pixels are ours, shared with the server; elsewhere SDL's.
  std::unique_ptr<TFramebuffer> framebuffer;
  if (ownFramebuffer) framebuffer = TX11Framebuffer::Create(window_);
  ownFramebuffer_ = framebuffer != nullptr;
  if (framebuffer == nullptr) {
    // SDL would otherwise put the framebuffer on an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    framebuffer = std::make_unique<TSdlWindowFramebuffer>(window_);
  }
  presenter_ = std::make_unique<TSdlFramebufferPresenter>(std::move(framebuffer));
  presenter_->SetWholeNumber(wholeNumber_);
}

bool TSdlDisplay::UseRenderer(bool allowSoftwareRasteriser, std::string& error) {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  if (!allowSoftwareRasteriser && DrawsOnCpu(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    UseSoftware(true);
    return true;
  }
  presenter_ = std::make_unique<TSdlRendererPresenter>(renderer_);
  presenter_->SetScreenSize(ScreenWidth(), ScreenHeight());
  presenter_->SetWholeNumber(wholeNumber_);
  return true;
}

TSdlDisplay::~TSdlDisplay() {
  // The watch goes first, so that events raised while closing cannot reach a half-destroyed
  // object. Then the presenter, which uses the renderer, then the renderer, then its window.
  SDL_DelEventWatch(&TSdlDisplay::WatchWindow, this);
  presenter_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

// SDL calls this as an event is queued, before the game polls it. It only sets the flag; the
// drawing waits for the next Present. SDL ignores a watch's return value.
int TSdlDisplay::WatchWindow(void* self, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: static_cast<TSdlDisplay*>(self)->redraw_ = true; break;
    default: break;
  }
  return 0;
}

bool TSdlDisplay::HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) {
  if (bits != 16) return false;
  return (width == 320 && height == 240) || (width == 640 && height == 480) || (width == 800 && height == 600) ||
         (width == 1024 && height == 768);
}

// The part both window and full-screen mode share. Screen and presenter must agree on the size, so
// they change together.
void TSdlDisplay::SetMode(std::int32_t width, std::int32_t height) {
  ResizeScreen(width, height);
  presenter_->SetScreenSize(width, height);
  redraw_ = true;
}

TSize TSdlDisplay::FrameSize() {
  int top = 0, left = 0, bottom = 0, right = 0;
  // All zeros counts as not known yet and leaves frame_ alone. Borders of 1 left, 1 right, 30 top
  // and 1 bottom give 2 by 31.
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
    frame_ = TSize{left + right, top + bottom};
  return frame_;
}

TSize TSdlDisplay::WantedWindowSize() {
  return sizing_.Wanted(TSize{ScreenWidth(), ScreenHeight()}, OpeningWindowSize(UsableArea(window_), FrameSize()));
}

// Only notes the wish; the window itself changes at the next mode switch.
void TSdlDisplay::SetWindowSize(std::int32_t width, std::int32_t height) {
  sizing_.Ask(TSize{width, height}, DisplaySizes());
}

void TSdlDisplay::SetWholeNumberScaling(bool on) {
  wholeNumber_ = on;
  presenter_->SetWholeNumber(on);
  redraw_ = true;
}

// Tried at the end of SetWindowedMode and at each Present until a frame size is known; frameSeen_
// then ends it for good.
void TSdlDisplay::FitPickedSizeToFrame() {
  if (frameSeen_ || !sizing_.Picking() || !windowed_ || !shown_) return;
  // No frame reported yet: frameSeen_ stays false, so the next Present tries again.
  if (FrameSize() == TSize{}) return;
  frameSeen_ = true;
  const TSize size = WantedWindowSize();
  if (size == sizing_.Asked()) return;
  // Noted before SDL is told, so that the size report this causes can be told from the player's
  // own resizing.
  sizing_.NoteAsked(size);
  SDL_SetWindowSize(window_, size.Width, size.Height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool TSdlDisplay::TakePlayerSize(std::int32_t width, std::int32_t height) {
  if (!windowed_ || !shown_) return false;
  // Maximised, minimised or full screen for now: the window comes back to the player's own size.
  const Uint32 passing = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  if ((SDL_GetWindowFlags(window_) & passing) != 0) return false;
  return sizing_.TakeReported(TSize{width, height});
}

void TSdlDisplay::SetWindowedMode(std::int32_t width, std::int32_t height) {
  const bool leavesFullScreen = shown_ && !windowed_;
  if (!windowed_) SDL_SetWindowFullscreen(window_, 0);
  windowed_ = true;
  SetMode(width, height);
  const TSize size = WantedWindowSize();
  sizing_.NoteAsked(size);
  SDL_SetWindowSize(window_, size.Width, size.Height);
  // Centred once it has its size: without a window manager nobody else places it, and
  // back from full screen it would keep the screen's corner.
  if (!shown_ || leavesFullScreen) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  if (!shown_) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
  }
  FitPickedSizeToFrame();
}

void TSdlDisplay::SetFullScreenMode(std::int32_t width, std::int32_t height) {
  windowed_ = false;
  SetMode(width, height);
  // The size the window comes back to when the game switches to window mode.
  const TSize size = WantedWindowSize();
  sizing_.NoteAsked(size);
  // Without a window manager, marking the window full screen moves nothing: it covers its
  // screen by itself first (a manager then does the same).
  SDL_Rect screen{};
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 &&
      SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) == 0) {
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
  }
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowSize(window_, size.Width, size.Height);  // full screen: only the size it comes back to
  SDL_RaiseWindow(window_);
}

void TSdlDisplay::Present() {
  if (!shown_) return;
  FitPickedSizeToFrame();
  const bool redraw = redraw_;
  redraw_ = false;
  if (presenter_->Present(screen_, redraw)) return;
  if (ownFramebuffer_) {
    // Our shared pixels failed (the system's limit on shared memory, say): SDL's framebuffer.
    UseSoftware(false);
    if (presenter_->Present(screen_, true)) return;
  }
  if (renderer_ != nullptr) return;
  // No framebuffer for this window (some video drivers have none): the renderer it is.
  std::string error;
  auto software = std::move(presenter_);
  if (UseRenderer(true, error))
    presenter_->Present(screen_, true);
  else
    presenter_ = std::move(software);
}

void TSdlDisplay::Minimize() { SDL_MinimizeWindow(window_); }

bool TSdlDisplay::IsMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void TSdlDisplay::SetIcon(const TSurface& icon) {
  // 5-6-5 widened to 8-8-8-8 with the key colour clear, as window managers want.
  std::vector<std::uint32_t> argb(icon.Pixels().size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t p = icon.Pixels()[i];
    // Full scale maps to full scale: 31 * 255 / 31 and 63 * 255 / 63 are both 255, so 0xF800
    // becomes 0xFFFF0000; a red of 16 becomes 131.
    const std::uint32_t r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
    argb[i] = (p == icon.ColorKey() ? 0u : 0xFF000000u) | r << 16 | g << 8 | b;
  }
  // The surface borrows argb's memory, so the vector must outlive it; the pitch is in bytes, four
  // a pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

std::uint64_t TSdlDisplay::NativeWindowHandle() const {
  SDL_SysWMinfo info;
  // SDL fills in the rest only if the version is set beforehand.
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
