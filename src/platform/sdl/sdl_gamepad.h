// Gamepads through SDL's game controller interface, hot-plugged: buttons reach
// the form as mouse buttons, Escape and wheel notches; the sticks and the pad
// are read at each poll.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/gamepad.h"
#include "platform/platform.h"

namespace tabi::platform {

class TSdlGamepads {
 public:
  TSdlGamepads() = default;
  TSdlGamepads(const TSdlGamepads&) = delete;
  TSdlGamepads& operator=(const TSdlGamepads&) = delete;
  ~TSdlGamepads();

  // Opens and closes pads as they come and go, and turns their buttons into
  // the form's events; wheel notches go to addWheel. True for a pad's event.
  template <typename TAddWheel>
  bool Dispatch(const SDL_Event& event, TFormEvents& form, TAddWheel&& addWheel) {
    std::int32_t wheel = 0;
    const bool taken = Dispatch(event, form, wheel);
    if (wheel != 0) addWheel(wheel);
    return taken;
  }
  // Every open pad's sticks and directional buttons, the first pad that moves winning.
  TPadState State() const;

 private:
  bool Dispatch(const SDL_Event& event, TFormEvents& form, std::int32_t& wheel);
  std::vector<SDL_GameController*> pads_;
};

}  // namespace tabi::platform
