// Sleeping on the X connection: what Xlib holds or the socket brings ends the sleep.
#include "platform/sdl/sdl_x11_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "platform/sdl/sdl_display.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
#include <X11/Xlib.h>
#include <poll.h>
#define TABI_X11_WAIT 1
#endif

namespace tabi::platform {

#if defined(TABI_X11_WAIT)

bool TX11Connection::Open() {
  tried_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0 || display_.Window() == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(display_.Window(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  connection_ = info.info.x11.display;
  fd_ = ConnectionNumber(info.info.x11.display);
  return fd_ >= 0;
}

TX11Connection::TWait TX11Connection::Wait(std::uint32_t ms) {
  if (!tried_ && !Open()) connection_ = nullptr;
  if (connection_ == nullptr) return TWait::Unable;
  // Requests still buffered go out first; events Xlib already read need no sleep.
  if (XEventsQueued(static_cast<Display*>(connection_), QueuedAfterFlush) > 0) return TWait::Messages;
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(ms));
  // A signal (the player's Ctrl+C) ends the sleep too: SDL's pump turns it into a close.
  return ready == 0 ? TWait::Quiet : TWait::Messages;
}

TX11Connection::TWait TX11Connection::Look() {
  if (!tried_ && !Open()) connection_ = nullptr;
  if (connection_ == nullptr) return TWait::Unable;
  // The same look as SDL's pump takes first: flushed, then what the socket holds read in.
  return XEventsQueued(static_cast<Display*>(connection_), QueuedAfterFlush) > 0 ? TWait::Messages : TWait::Quiet;
}

#else

bool TX11Connection::Open() { return false; }

TX11Connection::TWait TX11Connection::Look() { return TWait::Unable; }

TX11Connection::TWait TX11Connection::Wait(std::uint32_t) { return TWait::Unable; }

#endif

}  // namespace tabi::platform
