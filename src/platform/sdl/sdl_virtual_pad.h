// A gamepad made in software through SDL's virtual joysticks, so that tests
// can press its buttons and move its stick like a player's pad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gamepad.h"

namespace tabi::platform {

class TVirtualPad {
 public:
  // Attaches a standard pad to the running SDL (MakeSdlPlatform first); null
  // with a message when SDL cannot make one.
  static std::unique_ptr<TVirtualPad> Attach(std::string& error);
  ~TVirtualPad();
  TVirtualPad(const TVirtualPad&) = delete;
  TVirtualPad& operator=(const TVirtualPad&) = delete;

  void SetButton(TPadButton button, bool down);
  void SetStick(std::int32_t x, std::int32_t y);

 private:
  TVirtualPad() = default;
  int deviceIndex_ = -1;
  void* joystick_ = nullptr;  // SDL_Joystick*
};

}  // namespace tabi::platform
