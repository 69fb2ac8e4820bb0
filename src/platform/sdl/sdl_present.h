// The two ways the picture reaches the window: our own scaling onto the
// window's framebuffer (no GPU), or a small texture that the renderer scales.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/framebuffer_present.h"
#include "platform/present_scale.h"
#include "platform/screen_picture.h"

namespace tabi::platform {

class TSdlPresenter {
 public:
  virtual ~TSdlPresenter() = default;
  // Shows the screen; redraw also when it has not changed. False when the
  // window cannot be drawn on this way.
  virtual bool Present(const TScreenPicture& screen, bool redraw) = 0;
  // The mode's size changed.
  virtual void SetScreenSize(std::int32_t width, std::int32_t height) = 0;
  // Whole-number scaling on or off (whole_scale.h); off, the screen is as
  // large as fits.
  virtual void SetWholeNumber(bool on) { wholeNumber_ = on; }

 protected:
  bool wholeNumber_ = false;
};

// SDL's framebuffer of the window (SDL's framebuffer acceleration must be
// off before the first present).
class TSdlWindowFramebuffer final : public TFramebuffer {
 public:
  explicit TSdlWindowFramebuffer(SDL_Window* window) : window_(window) {}
  ~TSdlWindowFramebuffer() override;
  bool Begin(TTarget& target) override;
  void Show(bool whole, const std::vector<TRect>& bands) override;

 private:
  SDL_Window* window_;
  SDL_Surface* last_ = nullptr;
  std::int32_t lastWidth_ = 0, lastHeight_ = 0;
  std::uint64_t generation_ = 0;
  // Where the window's format is neither 32 nor 16 bits: drawn here, then converted.
  SDL_Surface* staging_ = nullptr;
  std::vector<SDL_Rect> rects_;
};

// Our own scaler onto a framebuffer (framebuffer_present.h).
class TSdlFramebufferPresenter final : public TSdlPresenter {
 public:
  explicit TSdlFramebufferPresenter(std::unique_ptr<TFramebuffer> framebuffer) : presenter_(std::move(framebuffer)) {}
  bool Present(const TScreenPicture& screen, bool redraw) override;
  void SetScreenSize(std::int32_t, std::int32_t) override {}
  void SetWholeNumber(bool on) override;

 private:
  TFramebufferPresenter presenter_;
};

// A streaming texture of the picture's own size, scaled by the renderer.
class TSdlRendererPresenter final : public TSdlPresenter {
 public:
  explicit TSdlRendererPresenter(SDL_Renderer* renderer);
  ~TSdlRendererPresenter() override;
  bool Present(const TScreenPicture& screen, bool redraw) override;
  void SetScreenSize(std::int32_t width, std::int32_t height) override;
  void SetWholeNumber(bool on) override;

 private:
  bool Upload(const TSurface& picture);
  // The layout drawn with its top-left corner at (x, y) of the renderer's coordinates.
  void Draw(const TScreenLayout& layout, std::int32_t x, std::int32_t y);
  void DrawLines(const TScreenLayout& layout, std::int32_t x, std::int32_t y);
  // The renderer's own scaling for the fitted screen, none for whole numbers.
  void ApplyLogicalSize();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::int32_t textureWidth_ = 0, textureHeight_ = 0;
  // The texture format: 5-6-5 where the renderer has it, else 32 bits widened by us.
  Uint32 format_ = SDL_PIXELFORMAT_ARGB8888;
  std::uint64_t lastVersion_ = ~0ull;
  std::int32_t screenWidth_ = 0, screenHeight_ = 0;
  TScreenLayout layout_, scaled_;
  std::vector<SDL_Rect> lines_;
};

}  // namespace tabi::platform
