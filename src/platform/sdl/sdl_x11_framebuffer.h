// The window's pixels in memory shared with the X server: a frame is sent by
// a put of its bands and a flush, with no round trip to the server. SDL's
// framebuffer waits for the server after every frame; here the wait comes
// only if the server has not yet taken the last frame when the next one is drawn.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_present.h"

namespace tabi::platform {

class TX11Framebuffer final : public TFramebuffer {
 public:
  // Null where the window is not on a local X server with shared memory, or
  // its pixels are in none of the formats the scaler writes.
  static std::unique_ptr<TX11Framebuffer> Create(SDL_Window* window);
  ~TX11Framebuffer() override;
  TX11Framebuffer(const TX11Framebuffer&) = delete;
  TX11Framebuffer& operator=(const TX11Framebuffer&) = delete;

  bool Begin(TTarget& target) override;
  void Show(bool whole, const std::vector<TRect>& bands) override;

 private:
  struct TX11;
  explicit TX11Framebuffer(std::unique_ptr<TX11> x11);
  // The shared image at this size; false when it cannot be made.
  bool MakeImage(std::int32_t width, std::int32_t height);
  void DropImage();
  // Until the server has read the pixels of the last frame sent; false
  // when it does not say so in time.
  bool WaitForServer();

  std::unique_ptr<TX11> x11_;
  std::uint64_t generation_ = 0;
};

}  // namespace tabi::platform
