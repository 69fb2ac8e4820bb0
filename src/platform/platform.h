// The seam between the game and the machine: display, input, clock, events.
// The game core sees only these interfaces; src/platform/sdl and
// src/platform/null implement them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/mascot_link.h"
#include "platform/screen_picture.h"
#include "platform/surface.h"

namespace tabi::platform {

class TTextService;
class TMixer;
class TMusicPlayer;

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// Implemented by the application: the form's handlers. Called only from
// ProcessMessages, never in the middle of a scene's update.
class TFormEvents {
 public:
  virtual ~TFormEvents() = default;
  virtual void FormKeyDown(std::int32_t virtualKey) = 0;
  virtual void FormKeyUp(std::int32_t virtualKey) = 0;
  virtual void FormMouseDown(TMouseButton button) = 0;
  virtual void FormMouseUp(TMouseButton button) = 0;
  // The window lost the focus.
  virtual void AppDeactivate() = 0;
  // The window got the focus (the first time lets keys through).
  virtual void FormActivate() = 0;
  // The window's close button: the application should end.
  virtual void FormClose() = 0;
  // The player gave the window this client size (never the game's own sizing).
  virtual void FormResize(std::int32_t /*width*/, std::int32_t /*height*/) {}
  // Text typed (or given by an input method) while text input is on, as game text
  // (Shift_JIS). Backspace and Enter come as keys, not as text.
  virtual void FormText(const std::string& /*gameText*/) {}
  // Typed text with a character Shift_JIS lacks, in UTF-8, instead of FormText
  // (so that a field can name the character).
  virtual void FormTextLacking(const std::string& /*utf8*/) {}
};

// The input device state rebuilt by each Poll.
struct TInputState {
  std::array<std::int32_t, 8> Axes{};  // X, Y, Z first
  std::array<std::int32_t, 4> Pov{};
  std::array<std::uint8_t, 32> Buttons{};
};

constexpr std::int32_t DeviceKeyboard = 0;
constexpr std::int32_t DeviceMouse = 1;
constexpr std::int32_t KeyboardAxis = 32767;

// Keyboard X and Y of a poll from the keys held (asked by virtual-key code):
// -32767 while Left or keypad 4, 7, 1 (Up or keypad 8, 7, 9) is down, +32767
// for Right or keypad 6, 9, 3 (Down or keypad 2, 1, 3), 0 for neither or both.
std::array<std::int32_t, 2> KeyboardAxes(const std::function<bool(std::int32_t)>& keyDown);

class TInput {
 public:
  virtual ~TInput() = default;
  // Reads the listed devices in order; the first clears the state, later ones
  // merge into it. Keyboard: X/Y are -32767, 0, +32767 from the arrows and the
  // keypad. Mouse: X, Y, Z are the motion and wheel since the last read.
  // Returns whether any read succeeded.
  virtual bool Poll(std::span<const std::int32_t> devices) = 0;
  // Raw axis values of the last poll.
  const TInputState& ReadAxes() const { return state_; }
  // The same with every axis value replaced by its sign.
  TInputState ReadDirections() const;

 protected:
  TInputState state_;
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;
  virtual bool HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) = 0;
  // Bits per pixel of the desktop as the game sees it; our layer converts, so 16.
  virtual std::int32_t DesktopBits() const { return 16; }
  // Display and back buffer of that size, 16 bits. Full screen scales the
  // picture to the desktop, aspect kept, black borders.
  virtual void SetFullScreenMode(std::int32_t width, std::int32_t height) = 0;
  virtual void SetWindowedMode(std::int32_t width, std::int32_t height) = 0;
  virtual bool IsWindowed() const = 0;
  // The window's client size in window mode from the next mode set on (and
  // when full screen returns to a window): the size the player gave it, or
  // 0 x 0 for the largest whole multiple of 320x240 that fits the desktop's
  // usable area. A size no display can hold counts as 0 x 0. Until this is
  // called a window has the mode's size. Nothing where there is no window.
  virtual void SetWindowSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
  // On: every pixel of the picture shows as k x k pixels, k whole and as
  // large as fits, centred with black borders, in a window or full screen.
  // Off: the picture as large as fits.
  virtual void SetWholeNumberScaling(bool /*on*/) {}
  // Shows the display back buffer.
  virtual void Present() = 0;
  virtual void Minimize() {}
  virtual bool IsMinimized() const { return false; }
  // The window's own id on its system (HWND, X11 window), 0 where there is
  // none; the mascots' answers are addressed to it.
  virtual std::uint64_t NativeWindowHandle() const { return 0; }
  // The window's icon (5-6-5 pixels, the picture's key colour transparent);
  // nothing where there is no window.
  virtual void SetIcon(const TSurface&) {}

  // The display back buffer (the mode's size) that the calls below draw on.
  // Its pixels are made only when asked for: presenting reads Screen().
  const TSurface& ScreenBuffer() const { return screen_.Pixels(); }
  const TScreenPicture& Screen() const { return screen_; }
  std::int32_t ScreenWidth() const { return screen_.Width(); }
  std::int32_t ScreenHeight() const { return screen_.Height(); }
  void SetBackColor(std::uint16_t pixel) { backColor_ = pixel; }
  void ClearScreen();
  // The whole picture copied onto the display back buffer at (x, y).
  void CopyToScreen(const TSurface& picture, std::int32_t x, std::int32_t y);
  // The picture stretched onto the rectangle (nearest neighbour).
  void StretchToScreen(const TSurface& picture, TRect target);
  // A filled rectangle on the display back buffer (the scan lines).
  void FillScreen(TRect rect, std::uint16_t pixel);
  // The display back buffer as a BMP file (the screenshot).
  TBitmapResult SaveScreenBitmap(const std::string& path) const;

 protected:
  void ResizeScreen(std::int32_t width, std::int32_t height) { screen_.Resize(width, height); }
  TScreenPicture screen_;
  std::uint16_t backColor_ = 0;
};

class TSystem {
 public:
  virtual ~TSystem() = default;
  // Milliseconds, unsigned 32-bit, wraps.
  virtual std::uint32_t Millis() = 0;
  // Sleeps about a millisecond.
  virtual void Sleep1() = 0;
  // Sleeps up to ms milliseconds, less when a window message comes, and hands
  // the messages that came to the form's handlers (the limiter's wait for the
  // next frame). It does not look for messages before sleeping: the tick has
  // just run ProcessMessages. One wake-up where a millisecond's sleeps would be many.
  virtual void WaitForMessages(std::uint32_t ms, TFormEvents& form) {
    for (std::uint32_t i = 0; i < ms; ++i) Sleep1();
    ProcessMessages(form);
  }
  // Runs pending window messages: key, mouse, focus and close events reach the
  // handlers here and nowhere else.
  virtual void ProcessMessages(TFormEvents& form) = 0;
  // Asks the application to end; the main loop leaves after the frame.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Released: the system cursor is shown and free. Otherwise hidden and
  // confined (relative mouse mode).
  virtual void SetCursorReleased(bool released) = 0;
  // On while a text field takes typed text (the name entry, the editor's
  // comments): the system's input method is set up and shown only then, and
  // the text reaches the form's FormText. Off from the start; calling it
  // again with the same value does nothing.
  virtual void SetTextInput(bool /*on*/) {}
  // A warning box with an OK button; text in UTF-8. It waits for the player,
  // or closes by itself after MessageBoxCloseMs when that is not 0.
  virtual void MessageBox(const std::string& title, const std::string& text) = 0;
  // A run nobody sits at (a test, a timed demo) sets how long a box stays up.
  void CloseMessageBoxesAfter(std::uint32_t ms) { messageBoxCloseMs_ = ms; }
  std::uint32_t MessageBoxCloseMs() const { return messageBoxCloseMs_; }
  // The time of day for the clock indicator, as the system formats it.
  virtual std::string TimeOfDay() = 0;

 protected:
  bool terminated_ = false;
  std::uint32_t messageBoxCloseMs_ = 0;
};

// Everything the game gets from the machine.
struct TPlatform {
  virtual ~TPlatform() = default;
  virtual TDisplay& Display() = 0;
  virtual TInput& Input() = 0;
  virtual TSystem& System() = 0;
  virtual TTextService& Text() = 0;
  virtual TMixer& Mixer() = 0;
  virtual TMusicPlayer& Music() = 0;
  // The desktop mascots; a link to nobody unless the platform has one.
  virtual TMascotLink& MascotLink() { return NullMascotLink(); }
};

}  // namespace tabi::platform
