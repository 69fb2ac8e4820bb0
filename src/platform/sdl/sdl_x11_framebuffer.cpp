// Shared-memory images put on a connection of our own to SDL's X server.
#include "platform/sdl/sdl_x11_framebuffer.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/Xproto.h>
#include <X11/extensions/shmproto.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#define TABI_X11_SHM 1
#endif

namespace tabi::platform {

#if defined(TABI_X11_SHM)

namespace {

// Set by the error handler while an attach is tried.
int shmMajor = -1;
bool attachRefused = false;

int NoteAttachError(Display*, XErrorEvent* error) {
  if (error->request_code == shmMajor && error->minor_code == X_ShmAttach) attachRefused = true;
  return 0;
}

}  // namespace

struct TX11Framebuffer::TX11 {
  SDL_Window* SdlWindow = nullptr;
  Display* Dpy = nullptr;
  Window Win = 0;
  Visual* Vis = nullptr;
  int Depth = 0;
  TFormat Format = TFormat::Xrgb;
  GC Gc = nullptr;
  XImage* Image = nullptr;
  XShmSegmentInfo Shm{};
  // The serial of the last put, and whether the server may still be reading it.
  unsigned long LastPut = 0;
  bool Pending = false;
  // The event type of a finished put, and the serial of the last one seen.
  int CompletionType = -1;
  unsigned long Completed = 0;
};

std::unique_ptr<TX11Framebuffer> TX11Framebuffer::Create(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  // A connection of our own to the same server: the puts' completions come
  // on it, where neither SDL's pump nor Xlib's other users hold them up.
  Display* dpy = XOpenDisplay(XDisplayString(info.info.x11.display));
  if (dpy == nullptr) return nullptr;
  auto x = std::make_unique<TX11>();
  x->SdlWindow = window;
  x->Dpy = dpy;
  x->Win = info.info.x11.window;
  std::unique_ptr<TX11Framebuffer> framebuffer(new TX11Framebuffer(std::move(x)));
  TX11& own = *framebuffer->x11_;
  int event = 0, error = 0;
  if (!XShmQueryExtension(dpy) || !XQueryExtension(dpy, "MIT-SHM", &shmMajor, &event, &error)) return nullptr;
  own.CompletionType = XShmGetEventBase(dpy) + ShmCompletion;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(dpy, own.Win, &attributes) == 0) return nullptr;
  own.Vis = attributes.visual;
  own.Depth = attributes.depth;
  // The pixel layout of the window's images, read off one without pixels.
  XShmSegmentInfo probeShm{};
  XImage* probe = XShmCreateImage(dpy, own.Vis, static_cast<unsigned>(own.Depth), ZPixmap, nullptr, &probeShm, 1, 1);
  if (probe == nullptr) return nullptr;
  const int hostOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  const int bits = probe->bits_per_pixel, order = probe->byte_order;
  const unsigned long red = probe->red_mask, green = probe->green_mask, blue = probe->blue_mask;
  XDestroyImage(probe);
  if (order != hostOrder) return nullptr;
  if (bits == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF)
    own.Format = TFormat::Xrgb;
  else if (bits == 32 && red == 0xFF && green == 0xFF00 && blue == 0xFF0000)
    own.Format = TFormat::Xbgr;
  else if (bits == 16 && red == 0xF800 && green == 0x07E0 && blue == 0x001F)
    own.Format = TFormat::Rgb565;
  else
    return nullptr;
  XGCValues values{};
  values.graphics_exposures = False;
  own.Gc = XCreateGC(dpy, own.Win, GCGraphicsExposures, &values);
  if (own.Gc == nullptr) return nullptr;
  // A server that cannot share memory with us (another machine's) says so here.
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (!framebuffer->MakeImage(width > 0 ? width : 1, height > 0 ? height : 1)) return nullptr;
  return framebuffer;
}

TX11Framebuffer::TX11Framebuffer(std::unique_ptr<TX11> x11) : x11_(std::move(x11)) {}

TX11Framebuffer::~TX11Framebuffer() {
  DropImage();
  if (x11_->Gc != nullptr) XFreeGC(x11_->Dpy, x11_->Gc);
  XCloseDisplay(x11_->Dpy);
}

bool TX11Framebuffer::MakeImage(std::int32_t width, std::int32_t height) {
  DropImage();
  TX11& x = *x11_;
  x.Shm = XShmSegmentInfo{};
  XImage* image = XShmCreateImage(x.Dpy, x.Vis, static_cast<unsigned>(x.Depth), ZPixmap, nullptr, &x.Shm,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return false;
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
  x.Shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x.Shm.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  void* memory = shmat(x.Shm.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(x.Shm.shmid, IPC_RMID, nullptr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  x.Shm.shmaddr = image->data = static_cast<char*>(memory);
  x.Shm.readOnly = False;
  attachRefused = false;
  XErrorHandler previous = XSetErrorHandler(NoteAttachError);
  XShmAttach(x.Dpy, &x.Shm);
  XSync(x.Dpy, False);
  XSetErrorHandler(previous);
  // The segment goes once both sides let go of it, also if the game is killed.
  shmctl(x.Shm.shmid, IPC_RMID, nullptr);
  if (attachRefused) {
    shmdt(x.Shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  x.Image = image;
  ++generation_;
  return true;
}

void TX11Framebuffer::DropImage() {
  TX11& x = *x11_;
  if (x.Image == nullptr) return;
  XShmDetach(x.Dpy, &x.Shm);
  XSync(x.Dpy, False);
  x.Pending = false;
  shmdt(x.Shm.shmaddr);
  x.Image->data = nullptr;
  XDestroyImage(x.Image);
  x.Image = nullptr;
}

bool TX11Framebuffer::WaitForServer() {
  TX11& x = *x11_;
  if (!x.Pending) return true;
  const auto taken = [&] { return static_cast<long>(x.Completed - x.LastPut) >= 0; };
  // Only completions come on this connection: each tells which put the
  // server has finished reading. Normally the last one came long ago.
  XEvent event;
  const auto drain = [&] {
    while (XPending(x.Dpy) > 0) {
      XNextEvent(x.Dpy, &event);
      if (event.type == x.CompletionType) x.Completed = event.xany.serial;
    }
  };
  drain();
  // A server still busy with the last frame is waited for, but never long.
  for (int i = 0; i < 50 && !taken(); ++i) {
    pollfd ready{ConnectionNumber(x.Dpy), POLLIN, 0};
    poll(&ready, 1, 2);
    drain();
  }
  x.Pending = false;
  // No completion at all: the puts fail here; SDL's framebuffer takes over.
  return taken();
}

bool TX11Framebuffer::Begin(TTarget& target) {
  TX11& x = *x11_;
  int width = 0, height = 0;
  SDL_GetWindowSize(x.SdlWindow, &width, &height);
  if (width <= 0 || height <= 0) return false;
  if (x.Image == nullptr || x.Image->width != width || x.Image->height != height) {
    if (!MakeImage(width, height)) return false;
  }
  if (!WaitForServer()) return false;
  target.Pixels = x.Image->data;
  target.Pitch = x.Image->bytes_per_line;
  target.Width = width;
  target.Height = height;
  target.Format = x.Format;
  target.Generation = generation_;
  return true;
}

void TX11Framebuffer::Show(bool whole, const std::vector<TRect>& bands) {
  TX11& x = *x11_;
  if (x.Image == nullptr) return;
  // One put for all the bands: one request and one completion a frame (the
  // rows between them are sent again, as they are).
  TRect r{0, 0, x.Image->width, x.Image->height};
  if (!whole) {
    if (bands.empty()) return;
    r = bands.front();
    for (const TRect& b : bands) {
      r.Left = std::min(r.Left, b.Left);
      r.Top = std::min(r.Top, b.Top);
      r.Right = std::max(r.Right, b.Right);
      r.Bottom = std::max(r.Bottom, b.Bottom);
    }
  }
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // With a completion event: it tells that the server has read the pixels.
  XShmPutImage(x.Dpy, x.Win, x.Gc, x.Image, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(r.Width()),
               static_cast<unsigned>(r.Height()), True);
  x.LastPut = NextRequest(x.Dpy) - 1;
  x.Pending = true;
  XFlush(x.Dpy);
}

#else

struct TX11Framebuffer::TX11 {};

std::unique_ptr<TX11Framebuffer> TX11Framebuffer::Create(SDL_Window*) { return nullptr; }
TX11Framebuffer::TX11Framebuffer(std::unique_ptr<TX11> x11) : x11_(std::move(x11)) {}
TX11Framebuffer::~TX11Framebuffer() = default;
bool TX11Framebuffer::MakeImage(std::int32_t, std::int32_t) { return false; }
void TX11Framebuffer::DropImage() {}
bool TX11Framebuffer::WaitForServer() { return false; }
bool TX11Framebuffer::Begin(TTarget&) { return false; }
void TX11Framebuffer::Show(bool, const std::vector<TRect>&) {}

#endif

}  // namespace tabi::platform
