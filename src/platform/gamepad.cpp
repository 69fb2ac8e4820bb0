// The gamepad's buttons and sticks in the game's terms.
#include "platform/gamepad.h"

#include "platform/keys.h"

namespace tabi::platform {

// Turns pad buttons into game actions and keys, and pad state into per-axis values.
// PadButtonAction settles the mouse, Escape and wheel buttons itself and asks PadButtonKey about
// the rest. PadDirections and PadMotion both let the pad's buttons decide an axis first and use
// the stick only where they give 0. Nothing is kept between calls.
TPadAction PadButtonAction(TPadButton button) {
  switch (button) {
    case TPadButton::A: return TPadAction::LeftButton;
    case TPadButton::B: return TPadAction::RightButton;
    case TPadButton::Start: return TPadAction::Escape;
    case TPadButton::LeftShoulder: return TPadAction::WheelBack;
    case TPadButton::RightShoulder: return TPadAction::WheelForward;
    default: return PadButtonKey(button) != 0 ? TPadAction::PadKey : TPadAction::None;
  }
}

std::int32_t PadButtonKey(TPadButton button) {
  switch (button) {
    case TPadButton::DpadUp: return vk::PadUp;
    case TPadButton::DpadDown: return vk::PadDown;
    case TPadButton::DpadLeft: return vk::PadLeft;
    case TPadButton::DpadRight: return vk::PadRight;
    case TPadButton::Back: return vk::F1;
    default: return 0;
  }
}

namespace {

std::int32_t StickDirection(std::int32_t value) {
  if (value > PadDeadZone) return 1;
  if (value < -PadDeadZone) return -1;
  return 0;
}

// Opposite buttons held together cancel to 0, which leaves that axis to the stick.
std::int32_t Axis(bool negative, bool positive) { return negative == positive ? 0 : (negative ? -1 : 1); }

// The stick's deflection past the dead zone as 0..4 pixels, with its sign.
std::int32_t StickPixels(std::int32_t value) {
  const std::int32_t magnitude = value < 0 ? -value : value;
  if (magnitude <= PadDeadZone) return 0;
  // The leading 1 makes the smallest push past the dead zone move a pixel; integer division drops
  // the rest. A value of -20000 gives 1 + 12000 * 3 / 24768 = 2, returned as -2.
  const std::int32_t pixels = 1 + (magnitude - PadDeadZone) * 3 / (32768 - PadDeadZone);
  return value < 0 ? -pixels : pixels;
}

}  // namespace

std::array<std::int32_t, 2> PadDirections(const TPadState& pad) {
  std::int32_t x = Axis(pad.Left, pad.Right), y = Axis(pad.Up, pad.Down);
  if (x == 0) x = StickDirection(pad.StickX);
  if (y == 0) y = StickDirection(pad.StickY);
  return {x, y};
}

std::array<std::int32_t, 2> PadMotion(const TPadState& pad) {
  std::int32_t x = 2 * Axis(pad.Left, pad.Right), y = 2 * Axis(pad.Up, pad.Down);
  if (x == 0) x = StickPixels(pad.StickX);
  if (y == 0) y = StickPixels(pad.StickY);
  return {x, y};
}

}  // namespace tabi::platform
