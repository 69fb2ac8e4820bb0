// Clock, event pump, cursor and message box for the SDL backend.
#pragma once

#include "platform/platform.h"
#include "platform/text.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_x11_wait.h"

namespace tabi::platform {

class TSdlSystem final : public TSystem {
 public:
  TSdlSystem(TSdlDisplay& display, TSdlInput& input) : display_(display), input_(input) {}
  // SDL's millisecond clock; wraps after 49 days like the game expects.
  std::uint32_t Millis() override;
  void Sleep1() override;
  // Blocks on the window system's connection until a message or the time,
  // then pumps once if something came.
  void WaitForMessages(std::uint32_t ms, TFormEvents& form) override;
  // Pumps SDL's events once: keys (with auto-repeat) and mouse buttons, focus
  // changes, the player's resizing and the close button reach the form's
  // handlers here only. While the X server has sent nothing (no pad, no text
  // field) only every few calls pump; the others hand on what SDL queued.
  void ProcessMessages(TFormEvents& form) override;
  // Relative mouse mode hides and confines the cursor; released shows it.
  void SetCursorReleased(bool released) override;
  // SDL's text input and its input method window, started lazily.
  void SetTextInput(bool on) override;
  // The text service the message box draws with (set once the platform has one).
  void SetTextService(TTextService* text) { text_ = text; }
  // A window of its own with the text and an OK button, the text on standard
  // error too. Frees the cursor while the box is up, so that its button can be clicked.
  void MessageBox(const std::string& title, const std::string& text) override;
  // The locale's time format, or hh:mm:ss where that needs more than ASCII.
  std::string TimeOfDay() override;

 private:
  void Dispatch(const SDL_Event& event, TFormEvents& form, bool& closed);
  // Hands on what SDL has queued, without pumping.
  void DispatchQueued(TFormEvents& form);
  // Pumps SDL and hands on what came.
  void Pump(TFormEvents& form);

  TSdlDisplay& display_;
  TSdlInput& input_;
  TX11Connection connection_{display_};
  TTextService* text_ = nullptr;
  bool cursorReleased_ = true;
  bool textInput_ = false;
  // Calls since SDL last pumped; its pad scan and signal check run at least this often.
  static constexpr std::uint32_t kPumpEvery = 8;
  std::uint32_t sincePump_ = 0;
};

}  // namespace tabi::platform
