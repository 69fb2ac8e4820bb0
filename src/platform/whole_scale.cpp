// Whole-number scaling of the screen's picture.
#include "platform/whole_scale.h"

#include <algorithm>

namespace tabi::platform {

namespace {

// The picture's size and where it lands; the screen itself when it shows none.
struct TPictureOnScreen {
  std::int64_t Width, Height;
  TRect Target;
};

// Falls back to the screen as its own picture, 1:1, if the picture is missing or either rectangle
// is empty. The callers' divisions by Target's width and height rely on this, and on having
// checked the screen's own size first.
TPictureOnScreen PictureOf(const TScreenLayout& screen) {
  const TRect& t = screen.Target;
  if (screen.Picture == nullptr || t.Width() <= 0 || t.Height() <= 0 || screen.Picture->Width() <= 0 ||
      screen.Picture->Height() <= 0)
    return TPictureOnScreen{screen.Width, screen.Height, TRect{0, 0, screen.Width, screen.Height}};
  return TPictureOnScreen{screen.Picture->Width(), screen.Picture->Height(), t};
}

// The product is taken in 64 bits before the division, which rounds toward zero.
std::int32_t ScaledAcross(std::int64_t value, std::int64_t to, std::int64_t from) {
  return static_cast<std::int32_t>(value * to / from);
}

}  // namespace

TRect WholeNumberViewport(const TScreenLayout& screen, std::int32_t windowWidth, std::int32_t windowHeight) {
  if (screen.Width <= 0 || screen.Height <= 0 || windowWidth <= 0 || windowHeight <= 0) return TRect{};
  // With a 640x480 screen filled by a 320x240 picture and a 1920x1080 window, across is 1920 * 640
  // / (640 * 320) = 6 and down is 4, so k is 4 and the viewport is 1280x960 at (320, 60).
  const TPictureOnScreen p = PictureOf(screen);
  // A picture pixel is k window pixels when a screen pixel is k * p.Width / Target.Width of them.
  const std::int64_t across = std::int64_t{windowWidth} * p.Target.Width() / (std::int64_t{screen.Width} * p.Width);
  const std::int64_t down = std::int64_t{windowHeight} * p.Target.Height() / (std::int64_t{screen.Height} * p.Height);
  // The smaller factor fits both ways; the floor of 1 can make x and y below negative.
  const std::int64_t k = std::max<std::int64_t>(1, std::min(across, down));
  const std::int32_t w = ScaledAcross(std::int64_t{screen.Width} * k, p.Width, p.Target.Width());
  const std::int32_t h = ScaledAcross(std::int64_t{screen.Height} * k, p.Height, p.Target.Height());
  const std::int32_t x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
  return TRect{x, y, x + w, y + h};
}

// out must not be screen itself: its size and RowFill are overwritten before screen's are read.
void LayoutInViewport(const TScreenLayout& screen, TRect viewport, TScreenLayout& out) {
  const std::int32_t w = std::max(viewport.Width(), 0), h = std::max(viewport.Height(), 0);
  out.Width = w;
  out.Height = h;
  out.Background = screen.Background;
  out.Picture = screen.Picture;
  out.RowVersions = screen.RowVersions;
  out.RowFill.assign(static_cast<std::size_t>(h), -1);
  if (screen.Width <= 0 || screen.Height <= 0) {
    out.Target = TRect{};
    return;
  }
  const TRect& t = screen.Target;
  // Edges are scaled, not sizes, so rectangles that touch on the screen still touch here.
  out.Target = TRect{ScaledAcross(t.Left, w, screen.Width), ScaledAcross(t.Top, h, screen.Height),
                     ScaledAcross(t.Right, w, screen.Width), ScaledAcross(t.Bottom, h, screen.Height)};
  if (screen.RowFill.size() < static_cast<std::size_t>(screen.Height)) return;
  // y stays below h, so the index stays below screen.Height: with 480 rows shown on 960, row 959
  // reads 479.
  for (std::int32_t y = 0; y < h; ++y) out.RowFill[y] = screen.RowFill[ScaledAcross(y, screen.Height, h)];
}

}  // namespace tabi::platform
