// TVirtualPad on SDL's virtual joystick API.
#include "platform/sdl/sdl_virtual_pad.h"

#include <SDL.h>

namespace tabi::platform {

namespace {

// Presents a software gamepad to SDL as a virtual joystick, so presses and stick moves come in
// through SDL's own device layer. Attach registers the device and opens it, the setters write into
// that open joystick, and the destructor closes and detaches it. SDL picks up written state at its
// next joystick update, so a change shows only once events are pumped.
SDL_Joystick* Stick(void* p) { return static_cast<SDL_Joystick*>(p); }

int SdlButton(TPadButton button) {
  switch (button) {
    case TPadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case TPadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case TPadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case TPadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case TPadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case TPadButton::Guide: return SDL_CONTROLLER_BUTTON_GUIDE;
    case TPadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case TPadButton::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case TPadButton::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case TPadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case TPadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case TPadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case TPadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case TPadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case TPadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case TPadButton::Other: break;
  }
  // Other has no SDL counterpart; SetButton drops a negative index.
  return -1;
}

}  // namespace

std::unique_ptr<TVirtualPad> TVirtualPad::Attach(std::string& error) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  // With the full controller range declared, SDL_CONTROLLER_BUTTON_* values serve directly as the
  // joystick's button indices.
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Tabiwaru test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<TVirtualPad> pad(new TVirtualPad);
  // Stored before the open, so that when opening fails the destructor still detaches the device.
  pad->deviceIndex_ = index;
  pad->joystick_ = SDL_JoystickOpen(index);
  if (pad->joystick_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  return pad;
}

TVirtualPad::~TVirtualPad() {
  // Close comes before detach, while the device still exists; both checks allow for a half-built
  // pad.
  if (joystick_ != nullptr) SDL_JoystickClose(Stick(joystick_));
  if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
}

void TVirtualPad::SetButton(TPadButton button, bool down) {
  const int b = SdlButton(button);
  if (b >= 0) SDL_JoystickSetVirtualButton(Stick(joystick_), b, down ? 1 : 0);
}

// Both values must lie within -32768..32767, the range of Sint16, with 0 as the centre.
void TVirtualPad::SetStick(std::int32_t x, std::int32_t y) {
  SDL_JoystickSetVirtualAxis(Stick(joystick_), SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
  SDL_JoystickSetVirtualAxis(Stick(joystick_), SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
}

}  // namespace tabi::platform
