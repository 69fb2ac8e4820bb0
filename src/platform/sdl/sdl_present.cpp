// Presenting through the window's framebuffer or through the renderer.
#include "platform/sdl/sdl_present.h"

#include <cstring>
#include <utility>

#include "platform/whole_scale.h"

namespace tabi::platform {

namespace {

// Presents a screen picture either by drawing into the window's own surface or by letting an SDL
// renderer scale a texture. On the first path Begin describes the memory to draw into and Show
// then pushes it to the window, so Show relies on the surface that the preceding Begin stored. On
// the second path Present skips a version it has already shown; otherwise it clears the target,
// has Draw lay down background, picture and row fills in that order, and flips. Changing the size
// or the scaling mode forgets the shown version, which forces a fresh draw.
SDL_Rect ToSdl(TRect r) { return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()}; }

void SetDrawColor(SDL_Renderer* renderer, std::uint16_t pixel) {
  const std::uint32_t c = Widen565(pixel, TOrder32::Xrgb);
  SDL_SetRenderDrawColor(renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
}

}  // namespace

TSdlWindowFramebuffer::~TSdlWindowFramebuffer() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

bool TSdlWindowFramebuffer::Begin(TTarget& target) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  // The pointer alone is not enough: a new surface can land at a freed one's address, so the size
  // is compared too. The count goes out in target.Generation and tells that the memory of an
  // earlier frame was replaced.
  if (surface != last_ || surface->w != lastWidth_ || surface->h != lastHeight_) ++generation_;
  last_ = surface;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
  const Uint32 format = surface->format->format;
  SDL_Surface* drawn = surface;
  if (format == SDL_PIXELFORMAT_RGB565) {
    target.Format = TFormat::Rgb565;
  } else if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // The two SDL formats keep the colours at the same bits and differ only in the top byte, so
    // one Format covers both.
    target.Format = TFormat::Xrgb;
  } else if (format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888) {
    target.Format = TFormat::Xbgr;
  } else {
    // Any other format: drawn in 32 bits, then converted by SDL.
    if (staging_ != nullptr && (staging_->w != surface->w || staging_->h != surface->h)) {
      SDL_FreeSurface(staging_);
      staging_ = nullptr;
    }
    if (staging_ == nullptr) {
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
      // A new staging surface holds nothing of earlier frames even if the window's surface stayed
      // the same, hence a count of its own.
      ++generation_;
    }
    if (staging_ == nullptr) return false;
    drawn = staging_;
    target.Format = TFormat::Xrgb;
  }
  target.Pixels = drawn->pixels;
  target.Pitch = drawn->pitch;
  target.Width = drawn->w;
  target.Height = drawn->h;
  target.Generation = generation_;
  return true;
}

void TSdlWindowFramebuffer::Show(bool whole, const std::vector<TRect>& bands) {
  if (staging_ != nullptr) {
    // The blit rewrites the full window surface, so the caller's bands are dropped and the whole
    // window is updated.
    SDL_BlitSurface(staging_, nullptr, last_, nullptr);
    whole = true;
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (bands.empty()) return;
  // A member rather than a local, so its memory is reused from frame to frame.
  rects_.clear();
  for (const TRect& r : bands) rects_.push_back(ToSdl(r));
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

bool TSdlFramebufferPresenter::Present(const TScreenPicture& screen, bool redraw) {
  return presenter_.Present(screen, redraw);
}

void TSdlFramebufferPresenter::SetWholeNumber(bool on) {
  // The flag is kept twice: in the base class and in the inner presenter that does the scaling.
  TSdlPresenter::SetWholeNumber(on);
  presenter_.SetWholeNumber(on);
}

TSdlRendererPresenter::TSdlRendererPresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
  // A pass of its own, so 5-6-5 wins even when listed after a 32-bit format: ARGB8888, RGB565
  // gives RGB565. If neither pass finds a match, format_ keeps its ARGB8888 default.
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Uint32 f = info.texture_formats[i];
    if (f == SDL_PIXELFORMAT_RGB565) {
      format_ = f;
      return;
    }
  }
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Uint32 f = info.texture_formats[i];
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ABGR8888 ||
        f == SDL_PIXELFORMAT_BGR888) {
      format_ = f;
      return;
    }
  }
}

TSdlRendererPresenter::~TSdlRendererPresenter() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void TSdlRendererPresenter::SetScreenSize(std::int32_t width, std::int32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
  ApplyLogicalSize();
}

void TSdlRendererPresenter::SetWholeNumber(bool on) {
  TSdlPresenter::SetWholeNumber(on);
  ApplyLogicalSize();
}

void TSdlRendererPresenter::ApplyLogicalSize() {
  // Fitted, the renderer scales the mode's picture to the window, aspect kept,
  // black borders; whole numbers are placed by us in the window's own pixels.
  if (wholeNumber_)
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
  else
    SDL_RenderSetLogicalSize(renderer_, screenWidth_, screenHeight_);
  // Makes the next Present draw even if the screen itself has not changed.
  lastVersion_ = ~0ull;
}

bool TSdlRendererPresenter::Upload(const TSurface& picture) {
  // A texture's size is fixed, so a new picture size needs a new texture. After a failed creation
  // the null pointer makes the next call try again.
  if (texture_ == nullptr || textureWidth_ != picture.Width() || textureHeight_ != picture.Height()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, picture.Width(), picture.Height());
    textureWidth_ = picture.Width();
    textureHeight_ = picture.Height();
    if (texture_ == nullptr) return false;
  }
  if (format_ == SDL_PIXELFORMAT_RGB565) {
    // The picture's rows are passed as tightly packed 16-bit pixels: 320 pixels make a pitch of
    // 640 bytes.
    return SDL_UpdateTexture(texture_, nullptr, picture.Pixels().data(), picture.Width() * 2) == 0;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  const bool bgr = format_ == SDL_PIXELFORMAT_ABGR8888 || format_ == SDL_PIXELFORMAT_BGR888;
  // Locked memory does not promise the old contents, so the whole picture is written. SDL's pitch
  // is in bytes and the target's in pixels: 1280 bytes become 320.
  WidenPicture(
      picture,
      TPixelTarget<std::uint32_t>{static_cast<std::uint32_t*>(pixels), pitch / 4, textureWidth_, textureHeight_},
      bgr ? TOrder32::Xbgr : TOrder32::Xrgb);
  SDL_UnlockTexture(texture_);
  return true;
}

// Negative rows are skipped and leave the picture visible. With RowFill 0, 0, -1, 0, 5, rows 0-1
// and row 3 become two rectangles in one batch, and the 5 flushes them before starting its own.
void TSdlRendererPresenter::DrawLines(const TScreenLayout& layout, std::int32_t x, std::int32_t y0) {
  // Runs of rows of one colour, drawn as one batch per colour change.
  std::vector<SDL_Rect>& rects = lines_;
  rects.clear();
  std::int32_t colour = -1;
  const auto flush = [&] {
    if (rects.empty()) return;
    SetDrawColor(renderer_, static_cast<std::uint16_t>(colour));
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
    rects.clear();
  };
  const std::int32_t h = layout.Height;
  for (std::int32_t y = 0; y < h;) {
    const std::int32_t c = layout.RowFill[y];
    std::int32_t end = y + 1;
    while (end < h && layout.RowFill[end] == c) ++end;
    if (c >= 0) {
      if (c != colour) flush();
      colour = c;
      rects.push_back(SDL_Rect{x, y0 + y, layout.Width, end - y});
    }
    y = end;
  }
  flush();
}

void TSdlRendererPresenter::Draw(const TScreenLayout& layout, std::int32_t x, std::int32_t y) {
  // Zero is black, which Present has just cleared to, so no fill is needed.
  if (layout.Background != 0) {
    SetDrawColor(renderer_, layout.Background);
    const SDL_Rect all{x, y, layout.Width, layout.Height};
    SDL_RenderFillRect(renderer_, &all);
  }
  // If the upload fails, the picture is left out but the row fills are still drawn.
  if (layout.Picture != nullptr && Upload(*layout.Picture)) {
    SDL_Rect target = ToSdl(layout.Target);
    target.x += x;
    target.y += y;
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  DrawLines(layout, x, y);
}

bool TSdlRendererPresenter::Present(const TScreenPicture& screen, bool redraw) {
  if (!redraw && screen.Version() == lastVersion_) return true;
  screen.Layout(layout_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int width = 0, height = 0;
  if (wholeNumber_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
    // Logical scaling is off in this mode, so the viewport is in output pixels and its corner
    // becomes the drawing offset.
    const TRect viewport = WholeNumberViewport(layout_, width, height);
    LayoutInViewport(layout_, viewport, scaled_);
    Draw(scaled_, viewport.Left, viewport.Top);
  } else {
    Draw(layout_, 0, 0);
  }
  SDL_RenderPresent(renderer_);
  lastVersion_ = screen.Version();
  return true;
}

}  // namespace tabi::platform
