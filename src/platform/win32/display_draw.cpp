// Presenting with GDI: a 16-bit DIB of the display back buffer stretched onto
// the client area, nearest neighbour, with black bars where the aspect
// differs; or, with whole numbers, the picture scaled by us and set 1:1.
#include "platform/win32/display.h"
#include "platform/win32/dib.h"

#include "platform/present_scale.h"
#include "platform/whole_scale.h"

namespace tabi::platform::win32 {
namespace {

void FillBlack(HDC dc, int left, int top, int right, int bottom) {
  if (right > left && bottom > top) PatBlt(dc, left, top, right - left, bottom - top, BLACKNESS);
}

// Black around the picture's rectangle.
void FillBorders(HDC dc, TRect picture, std::int32_t width, std::int32_t height) {
  FillBlack(dc, 0, 0, width, picture.Top);
  FillBlack(dc, 0, picture.Bottom, width, height);
  FillBlack(dc, 0, picture.Top, picture.Left, picture.Bottom);
  FillBlack(dc, picture.Right, picture.Top, width, picture.Bottom);
}

}  // namespace

void TWin32Display::Present() {
  HWND hwnd = window_.Hwnd();
  if (!shown_ || IsIconic(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  Draw(dc);
  ReleaseDC(hwnd, dc);
}

void TWin32Display::Draw(HDC dc) {
  RECT client;
  GetClientRect(window_.Hwnd(), &client);
  if (client.right <= 0 || client.bottom <= 0 || ScreenWidth() <= 0 || ScreenHeight() <= 0) return;
  if (wholeNumber_)
    DrawWholeNumber(dc, client.right, client.bottom);
  else
    DrawFitted(dc, client.right, client.bottom);
}

void TWin32Display::DrawFitted(HDC dc, std::int32_t width, std::int32_t height) {
  // The display-sized picture, made from the screen's calls when it changed.
  const TSurface& screen = ScreenBuffer();
  const std::int32_t w = screen.Width(), h = screen.Height();
  const TRect fit = FitViewport(w, h, width, height);
  FillBorders(dc, fit, width, height);
  const TDibInfo info = DibOf(w, h);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, fit.Left, fit.Top, fit.Width(), fit.Height(), 0, 0, w, h, screen.Pixels().data(),
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

void TWin32Display::DrawWholeNumber(HDC dc, std::int32_t width, std::int32_t height) {
  // Every picture pixel k x k window pixels: GDI's stretching of the mode's
  // screen would make runs of uneven width, so the picture is placed by us.
  screen_.Layout(layout_);
  const TRect viewport = WholeNumberViewport(layout_, width, height);
  LayoutInViewport(layout_, viewport, scaled_);
  // A DIB's rows start on four-byte boundaries.
  const std::int32_t pitch = (width + 1) & ~1;
  pixels_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  const TPixelTarget<std::uint16_t> target{pixels_.data(), pitch, width, height};
  FillTarget(target, 0);
  ScaleLayout(scaled_, target, viewport);
  // One call for the whole client area, borders and all: no flicker between parts.
  const TDibInfo info = DibOf(pitch, height);
  SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels_.data(),
                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

}  // namespace tabi::platform::win32
