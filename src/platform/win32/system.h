// Clock, message pump, cursor and message box for the Win32 backend.
#pragma once

#include "platform/platform.h"
#include "platform/win32/display.h"
#include "platform/win32/window.h"

namespace tabi::platform::win32 {

class TWin32System final : public TSystem {
 public:
  // The multimedia timer runs at 1 ms for the life of the object.
  TWin32System(TWindow& window, TWin32Display& display);
  ~TWin32System() override;
  TWin32System(const TWin32System&) = delete;
  TWin32System& operator=(const TWin32System&) = delete;

  // timeGetTime: milliseconds, wrapping after 49 days like the game expects.
  std::uint32_t Millis() override;
  void Sleep1() override;
  // Runs the thread's messages: keys (with auto-repeat), buttons, focus
  // changes and the close button reach the form's handlers here only.
  void ProcessMessages(TFormEvents& form) override;
  // Hidden and confined to the client area, or shown and free.
  void SetCursorReleased(bool released) override;
  // Typed text for the form while on (WM_CHAR, an input method's results too).
  void SetTextInput(bool on) override;
  // The game's own box drawn with the text service (MessageBoxW without one),
  // the cursor free while it is up; the text also goes to standard error.
  void MessageBox(const std::string& title, const std::string& text) override;
  void SetTextService(TTextService* text) { text_ = text; }
  // The user's time format, or hh:mm:ss where that needs more than ASCII.
  std::string TimeOfDay() override;

 private:
  TWindow& window_;
  TWin32Display& display_;
  TTextService* text_ = nullptr;
};

}  // namespace tabi::platform::win32
