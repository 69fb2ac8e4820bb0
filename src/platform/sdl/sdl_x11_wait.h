// The limiter's sleep on the X server's connection itself: SDL's own wait
// pumps its events several times around every sleep.
#pragma once

#include <cstdint>

namespace tabi::platform {

class TSdlDisplay;

class TX11Connection {
 public:
  enum class TWait : std::uint8_t {
    Quiet,     // the time passed without a message
    Messages,  // something came: pump
    Unable,    // not on X11: use SDL's wait
  };
  explicit TX11Connection(TSdlDisplay& display) : display_(display) {}
  // Sleeps up to ms or until the server sends something (or a signal comes).
  TWait Wait(std::uint32_t ms);
  // Without sleeping: Messages when the server sent something or Xlib holds it.
  TWait Look();

 private:
  bool Open();

  TSdlDisplay& display_;
  bool tried_ = false;
  void* connection_ = nullptr;  // the X display SDL opened
  int fd_ = -1;
};

}  // namespace tabi::platform
