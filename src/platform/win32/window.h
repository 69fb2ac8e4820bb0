// The game's one window: its class, its message handler, and the queue that
// holds the form's events until ProcessMessages hands them on.
#pragma once

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace tabi::platform::win32 {

// Mouse motion and wheel gathered from raw input between two reads.
struct TMouseMotion {
  std::int32_t X = 0, Y = 0, Wheel = 0;
};

class TWindow {
 public:
  // Null window (Hwnd() == nullptr) when the system refuses to make one.
  TWindow();
  ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // Runs the thread's pending messages, then hands the queued events to form.
  void Pump(TFormEvents& form);

  // Keys held, by virtual-key code, as the messages pumped so far left them
  // (the keypad's digits by position, with Num Lock on or off).
  bool KeyHeld(std::int32_t virtualKey) const;
  bool Active() const { return active_; }
  // The motion gathered since the last call.
  TMouseMotion TakeMotion();

  // Hidden cursor and confinement to the client area while not released.
  void SetCursorReleased(bool released);
  bool CursorReleased() const { return cursorReleased_; }
  // Typed characters (an input method's among them) reach the form as text while on.
  void SetTextInput(bool on) { textInput_ = on; }

  // Hooks of the other parts, run inside the message handler.
  std::function<void(HDC)> Paint;                   // the display repaints its picture
  std::function<void(WPARAM, LPARAM)> MusicNotify;  // MM_MCINOTIFY
  std::function<bool(ULONG_PTR)> TakesCopyData;     // WM_COPYDATA with this dwData is taken
  // A client size the window now has is the player's own (then the form hears of it).
  std::function<bool(std::int32_t, std::int32_t)> TakesPlayerSize;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Key(WPARAM wParam, LPARAM lParam, bool down);
  void Character(wchar_t unit);
  void RawInput(LPARAM lParam);
  void Confine();
  // The client size after the player's sizing, offered to TakesPlayerSize.
  void OfferSize();
  void Queue(std::function<void(TFormEvents&)> event) { queue_.push_back(std::move(event)); }

  HWND hwnd_ = nullptr;
  std::vector<std::function<void(TFormEvents&)>> queue_;
  std::vector<bool> held_ = std::vector<bool>(256, false);
  TMouseMotion motion_;
  bool active_ = false;
  bool cursorReleased_ = true;
  bool closeQueued_ = false;
  bool textInput_ = false;
  wchar_t highSurrogate_ = 0;  // the first half of a character beyond 16 bits
  // Inside the system's loop of dragging the frame: the size counts once it ends.
  bool inSizeMove_ = false;
  // Raw input that reports absolute positions (remote desktops, some virtual machines).
  bool haveAbsolute_ = false;
  LONG lastAbsoluteX_ = 0, lastAbsoluteY_ = 0;
};

}  // namespace tabi::platform::win32
