// The shared parts of the platform interfaces: the display back buffer calls.
#include "platform/platform.h"

namespace tabi::platform {

namespace {
std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

TInputState TInput::ReadDirections() const {
  TInputState s = state_;
  for (auto& a : s.Axes) a = Sign(a);
  for (auto& p : s.Pov) p = Sign(p);
  return s;
}

void TDisplay::ResizeScreen(std::int32_t width, std::int32_t height) {
  if (screen_.Width() != width || screen_.Height() != height) screen_.Create(width, height);
}

void TDisplay::ClearScreen() { screen_.Fill(TRect{0, 0, screen_.Width(), screen_.Height()}, backColor_); }

void TDisplay::CopyToScreen(const TSurface& picture, std::int32_t x, std::int32_t y) {
  screen_.CopyRect(x, y, picture, TRect{0, 0, picture.Width(), picture.Height()}, false);
}

void TDisplay::StretchToScreen(const TSurface& picture, TRect target) {
  screen_.CopyRectScaledOpaque(target, picture, TRect{0, 0, picture.Width(), picture.Height()});
}

void TDisplay::FillScreen(TRect rect, std::uint16_t pixel) { screen_.Fill(rect, pixel); }

TBitmapResult TDisplay::SaveScreenBitmap(const std::string& path) const { return SaveBitmap(screen_, path); }

}  // namespace tabi::platform
