// Poll for the SDL backend: key state from SDL, mouse motion since the last read.
#include "platform/sdl/sdl_input.h"

#include "platform/sdl/sdl_keymap.h"

namespace tabi::platform {

// Reads the listed devices in order into the shared state_, which is cleared at the first one.
// Both readers write axes 0 and 1, so the later device wins there. An empty list leaves state_ as
// it was and gives false.
bool TSdlInput::Poll(std::span<const std::int32_t> devices) {
  bool any = false;
  bool first = true;
  for (const std::int32_t device : devices) {
    if (first) state_ = TInputState{};
    first = false;
    if (device == DeviceKeyboard) {
      ReadKeyboard();
      any = true;
    } else if (device == DeviceMouse) {
      any = ReadMouse() || any;
    }
  }
  return any;
}

void TSdlInput::ReadKeyboard() {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  const auto down = [&](std::int32_t virtualKey) {
    const SDL_Scancode code = ScancodeOfDirectionKey(virtualKey);
    return code != SDL_SCANCODE_UNKNOWN && code < count && keys[code] != 0;
  };
  const std::array<std::int32_t, 2> axes = KeyboardAxes(down);
  const std::array<std::int32_t, 2> pad = PadDirections(pads_.State());
  // Each axis is settled alone: a held key beats the pad, which counts only where the keys give 0.
  state_.Axes[0] = axes[0] != 0 ? axes[0] : pad[0] * KeyboardAxis;
  state_.Axes[1] = axes[1] != 0 ? axes[1] : pad[1] * KeyboardAxis;
}

bool TSdlInput::ReadMouse() {
  int dx = 0, dy = 0;
  SDL_GetRelativeMouseState(&dx, &dy);
  // Motion and wheel are taken before the focus test, so what gathered without focus is dropped,
  // not delivered later as a jump.
  const std::int32_t wheel = wheel_;
  wheel_ = 0;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0) return false;
  const std::array<std::int32_t, 2> pad = PadMotion(pads_.State());
  state_.Axes[0] = dx + pad[0];
  state_.Axes[1] = dy + pad[1];
  state_.Axes[2] = wheel;
  return true;
}

void TSdlInput::DiscardMotion() {
  SDL_GetRelativeMouseState(nullptr, nullptr);
  wheel_ = 0;
}

}  // namespace tabi::platform
