// The keyboard, the mouse and the gamepads read once a frame by Poll.
#pragma once

#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_gamepad.h"

namespace tabi::platform {

class TSdlInput final : public TInput {
 public:
  explicit TSdlInput(SDL_Window* window) : window_(window) {}
  // Keyboard: the arrows and the keypad as held at the last event pump.
  // Mouse: motion and wheel gathered since the previous mouse read; no data
  // while the window does not have the focus (the device is foreground-only).
  bool Poll(std::span<const std::int32_t> devices) override;
  // Wheel steps seen by the event pump, 120 a notch as Windows counts them.
  void AddWheel(std::int32_t notches) { wheel_ += notches * 120; }
  // Forgets motion gathered so far (the cursor changed mode and may have jumped).
  void DiscardMotion();
  // The gamepads: their sticks and pads join both devices' readings.
  TSdlGamepads& Pads() { return pads_; }

 private:
  void ReadKeyboard();
  bool ReadMouse();

  SDL_Window* window_;
  std::int32_t wheel_ = 0;
  TSdlGamepads pads_;
};

}  // namespace tabi::platform
