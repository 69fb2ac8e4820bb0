// SDL game controllers turned into the player's input path.
#include "platform/sdl/sdl_gamepad.h"

#include <algorithm>

#include "platform/keys.h"

namespace tabi::platform {

namespace {

// Turns SDL controller events into form events and wheel notches, and reads the open pads as one
// state when polled. Dispatch keeps pads_ in step with the hardware and sends button events
// through ButtonOf to Act, which does what PadButtonAction chooses for that button. State works
// apart from the events and asks SDL about each pad in pads_. That list holds one SDL reference
// per pad, which is given back on removal or in the destructor.
TPadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return TPadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return TPadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return TPadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return TPadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return TPadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return TPadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return TPadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return TPadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return TPadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return TPadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return TPadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return TPadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return TPadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return TPadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return TPadButton::DpadRight;
    default: return TPadButton::Other;
  }
}

// Mouse buttons and keys pass on both press and release, so the form can see them held. The wheel
// counts presses alone: a WheelBack press and release leaves wheel at -1, not -2.
void Act(TPadButton button, bool down, TFormEvents& form, std::int32_t& wheel) {
  switch (PadButtonAction(button)) {
    case TPadAction::LeftButton:
      if (down)
        form.FormMouseDown(TMouseButton::Left);
      else
        form.FormMouseUp(TMouseButton::Left);
      break;
    case TPadAction::RightButton:
      if (down)
        form.FormMouseDown(TMouseButton::Right);
      else
        form.FormMouseUp(TMouseButton::Right);
      break;
    case TPadAction::Escape:
      if (down)
        form.FormKeyDown(vk::Escape);
      else
        form.FormKeyUp(vk::Escape);
      break;
    case TPadAction::WheelBack:
      if (down) wheel -= 1;
      break;
    case TPadAction::WheelForward:
      if (down) wheel += 1;
      break;
    case TPadAction::PadKey:
      if (down)
        form.FormKeyDown(PadButtonKey(button));
      else
        form.FormKeyUp(PadButtonKey(button));
      break;
    case TPadAction::None: break;
  }
}

}  // namespace

TSdlGamepads::~TSdlGamepads() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool TSdlGamepads::Dispatch(const SDL_Event& event, TFormEvents& form, std::int32_t& wheel) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance id.
      // Opening a pad that is already open returns the same pointer with one more reference.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end())
          pads_.push_back(pad);
        else
          SDL_GameControllerClose(pad);  // opened twice: keep one reference
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Null when that pad is not open; pads_ holds no null, so the search then finds nothing.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
      const auto it = std::find(pads_.begin(), pads_.end(), pad);
      if (it != pads_.end()) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Act(ButtonOf(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, form, wheel);
      return true;
    default: return false;
  }
}

// Picks one pad rather than blending them. With the first pad idle and the second holding left,
// the second's reading is returned whole.
TPadState TSdlGamepads::State() const {
  TPadState merged;
  for (SDL_GameController* pad : pads_) {
    TPadState s;
    s.StickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    s.StickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    s.Up = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    s.Down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    s.Left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    s.Right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    const auto d = PadDirections(s);
    if (d[0] != 0 || d[1] != 0) return s;
    // With no pad moving, the last one's reading is returned; with no pads, a default TPadState.
    merged = s;
  }
  return merged;
}

}  // namespace tabi::platform
