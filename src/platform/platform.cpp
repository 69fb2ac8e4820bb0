// The shared parts of the platform interfaces: the display back buffer calls and the keyboard axes.
#include "platform/platform.h"

#include "core/arith.h"
#include "platform/keys.h"

namespace tabi::platform {

// Turns held keys into two axis values, reduces a polled state to signs, and passes the display's
// drawing calls on to the one screen picture they share. Drawing changes that picture only;
// showing it is left to Present.
std::array<std::int32_t, 2> KeyboardAxes(const std::function<bool(std::int32_t)>& keyDown) {
  const auto pad = [&](std::int32_t n) { return keyDown(vk::Numpad0 + n); };
  const bool left = keyDown(vk::Left) || pad(4) || pad(7) || pad(1);
  const bool right = keyDown(vk::Right) || pad(6) || pad(9) || pad(3);
  const bool up = keyDown(vk::Up) || pad(8) || pad(7) || pad(9);
  const bool down = keyDown(vk::Down) || pad(2) || pad(1) || pad(3);
  const auto axis = [](bool negative, bool positive) {
    // Opposite keys cancel: keypad 7 alone counts as left and up and gives {-32767, -32767}; with
    // Right also held, X becomes 0 and Y stays.
    return negative == positive ? 0 : (negative ? -KeyboardAxis : KeyboardAxis);
  };
  return {axis(left, right), axis(up, down)};
}

TInputState TInput::ReadDirections() const {
  // Works on a copy, so ReadAxes still gives the raw values afterwards; Buttons pass through
  // unchanged.
  TInputState s = state_;
  for (auto& a : s.Axes) a = Sign(a);
  for (auto& p : s.Pov) p = Sign(p);
  return s;
}

void TDisplay::ClearScreen() { screen_.Fill(TRect{0, 0, screen_.Width(), screen_.Height()}, backColor_); }

void TDisplay::CopyToScreen(const TSurface& picture, std::int32_t x, std::int32_t y) { screen_.Copy(picture, x, y); }

void TDisplay::StretchToScreen(const TSurface& picture, TRect target) { screen_.Stretch(picture, target); }

void TDisplay::FillScreen(TRect rect, std::uint16_t pixel) { screen_.Fill(rect, pixel); }

TBitmapResult TDisplay::SaveScreenBitmap(const std::string& path) const { return SaveBitmap(screen_.Pixels(), path); }

}  // namespace tabi::platform
