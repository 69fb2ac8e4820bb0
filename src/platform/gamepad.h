// What a gamepad does in the game, worked out without SDL: its buttons become
// the mouse buttons, Escape and wheel steps; its stick and pad become the
// keyboard's directions and mouse motion. The backend feeds these through the
// same handlers and polls as the mouse and the keyboard, so demos record them.
#pragma once

#include <array>
#include <cstdint>

namespace tabi::platform {

// The buttons of a standard pad, by their place.
enum class TPadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other
};

// What pressing a button does.
enum class TPadAction : std::uint8_t {
  None,
  LeftButton,    // A: launch, use the item, confirm
  RightButton,   // B: the next item, as the right mouse button
  Escape,        // Start: pause, back
  WheelBack,     // left shoulder: the item slot one back, as a wheel notch
  WheelForward,  // right shoulder: the item slot one on
  PadKey,        // the pad: its key (vk::PadUp...), which steps through a menu in keyboard mode;
                 // Back: F1, the help page
};

TPadAction PadButtonAction(TPadButton button);
// The key a PadKey button sends to the form (0 for the other buttons).
std::int32_t PadButtonKey(TPadButton button);

// A stick axis (-32768..32767) beyond the dead zone gives its direction; the
// pad's buttons give theirs; either may move.
struct TPadState {
  std::int32_t StickX = 0, StickY = 0;
  bool Up = false, Down = false, Left = false, Right = false;
};

// -1, 0 or +1 per axis, as the keyboard's arrows would.
std::array<std::int32_t, 2> PadDirections(const TPadState& pad);
// Pointer pixels a frame: up to 4 at full deflection of the stick, 2 for the
// pad's buttons (as the arrow keys move the pointer).
std::array<std::int32_t, 2> PadMotion(const TPadState& pad);

constexpr std::int32_t PadDeadZone = 8000;

}  // namespace tabi::platform
