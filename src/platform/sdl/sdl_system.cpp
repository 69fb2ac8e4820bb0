// The SDL event pump turned into the form's handlers, and the system services.
#include "platform/sdl/sdl_system.h"

#include <locale.h>

#include <cstdio>
#include <ctime>

#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/text_encoding.h"

namespace tabi::platform {

namespace {

bool ToButton(Uint8 sdlButton, TMouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = TMouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = TMouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = TMouseButton::Middle; return true;
    default: return false;
  }
}

bool IsAscii(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

}  // namespace

std::uint32_t TSdlSystem::Millis() { return static_cast<std::uint32_t>(SDL_GetTicks()); }

void TSdlSystem::Sleep1() { SDL_Delay(1); }

void TSdlSystem::WaitForMessages(std::uint32_t ms, TFormEvents& form) {
  if (ms == 0) return;
  // With no pad to poll, sleeping on the window system's connection needs
  // none of SDL's pumps around it; SDL's own wait pumps several times.
  if (SDL_NumJoysticks() == 0) {
    switch (connection_.Wait(ms)) {
      case TX11Connection::TWait::Quiet: return;
      case TX11Connection::TWait::Messages: Pump(form); return;
      case TX11Connection::TWait::Unable: break;
    }
  }
  // A null event: the messages stay queued, and SDL has pumped them already.
  if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) != 0) DispatchQueued(form);
}

void TSdlSystem::ProcessMessages(TFormEvents& form) {
  // Nothing from the server, no pad and no text field: SDL's pump would only
  // scan for pads and look for a Ctrl+C, which it still does every few calls.
  // What other threads queued (sound devices) is handed on all the same.
  if (++sincePump_ < kPumpEvery && !textInput_ && SDL_NumJoysticks() == 0 &&
      connection_.Look() == TX11Connection::TWait::Quiet) {
    DispatchQueued(form);
    return;
  }
  Pump(form);
}

void TSdlSystem::Pump(TFormEvents& form) {
  sincePump_ = 0;
  SDL_PumpEvents();
  DispatchQueued(form);
}

void TSdlSystem::DispatchQueued(TFormEvents& form) {
  // Taken from the queue without a pump each: one pump a call is enough.
  SDL_Event events[16];
  bool closed = false;
  int n = 0;
  while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < n; ++i) Dispatch(events[i], form, closed);
  }
}

void TSdlSystem::Dispatch(const SDL_Event& event, TFormEvents& form, bool& closed) {
  if (input_.Pads().Dispatch(event, form, [&](std::int32_t notches) { input_.AddWheel(notches); })) return;
  TMouseButton button{};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key repeats its key-down, as on Windows.
      const std::int32_t key = VirtualKeyOf(event.key.keysym);
      if (key == 0) break;
      if (event.type == SDL_KEYDOWN)
        form.FormKeyDown(key);
      else
        form.FormKeyUp(key);
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string sjis = Utf8ToShiftJis(event.text.text);
      if (ShiftJisToUtf8(sjis) == event.text.text)
        form.FormText(sjis);
      else
        form.FormTextLacking(event.text.text);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (ToButton(event.button.button, button)) form.FormMouseDown(button);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ToButton(event.button.button, button)) form.FormMouseUp(button);
      break;
    case SDL_MOUSEWHEEL: {
      const std::int32_t y = event.wheel.y;
      input_.AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        form.AppDeactivate();
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        form.FormActivate();
      else if (event.window.event == SDL_WINDOWEVENT_RESIZED &&
               display_.TakePlayerSize(event.window.data1, event.window.data2))
        form.FormResize(event.window.data1, event.window.data2);
      else if (event.window.event == SDL_WINDOWEVENT_CLOSE && !closed) {
        closed = true;
        form.FormClose();
      }
      break;
    case SDL_QUIT:
      // The close button brings both this and the window's close event: one call.
      if (!closed) {
        closed = true;
        form.FormClose();
      }
      break;
    default: break;
  }
}

void TSdlSystem::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void TSdlSystem::SetCursorReleased(bool released) {
  SDL_Window* window = display_.Window();
  cursorReleased_ = released;
  // SDL leaves stale text in its error string even on success: trust the return codes.
  if (released) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  } else if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
    // No relative mode here: hide and grab the cursor instead.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowGrab(window, SDL_TRUE);
  }
  input_.DiscardMotion();
}

void TSdlSystem::MessageBox(const std::string& title, const std::string& text) {
  const bool wasReleased = cursorReleased_;
  if (!wasReleased) SetCursorReleased(true);
  // The text goes to standard error too: a box can be missed, a log is kept.
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  if (text_ != nullptr) ShowMessageWindow(*text_, title, text, MessageBoxCloseMs());
  if (!wasReleased) SetCursorReleased(false);
}

std::string TSdlSystem::TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = "";
  locale_t userLocale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (userLocale != static_cast<locale_t>(0)) {
    const std::size_t n = strftime_l(text, sizeof text, "%X", &local, userLocale);
    freelocale(userLocale);
    // The clock is drawn with the bitmap font, which has ASCII only.
    if (n > 0 && IsAscii(text)) return text;
  }
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

}  // namespace tabi::platform
