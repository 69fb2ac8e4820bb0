// The system services of the Win32 backend.
#include "platform/win32/system.h"

#include <mmsystem.h>

#include <cstdio>
#include <cwchar>

#include "platform/win32/codec.h"
#include "platform/win32/message_window.h"

namespace tabi::platform::win32 {
namespace {

// A thread timer's call inside the box's own message loop: the box of this
// thread is closed as its OK button would close it.
BOOL CALLBACK CloseIfBox(HWND window, LPARAM) {
  wchar_t name[16] = L"";
  // A longer class name is cut to 15 characters and so cannot match. The close is posted, not
  // sent, so the enumeration does not wait for the box.
  if (GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CloseIfBox, 0); }

// A NUL counts as not ASCII too, as it would cut the text short when drawn as a C string.
bool IsAscii(const std::wstring& text) {
  for (const wchar_t c : text)
    if (c >= 0x80 || c == 0) return false;
  return true;
}

}  // namespace

TWin32System::TWin32System(TWindow& window, TWin32Display& display) : window_(window), display_(display) {
  // Must be paired with a timeEndPeriod of the same value, which the destructor calls.
  timeBeginPeriod(1);
}

TWin32System::~TWin32System() { timeEndPeriod(1); }

std::uint32_t TWin32System::Millis() { return static_cast<std::uint32_t>(timeGetTime()); }

void TWin32System::Sleep1() { Sleep(1); }

void TWin32System::ProcessMessages(TFormEvents& form) { window_.Pump(form); }

void TWin32System::SetCursorReleased(bool released) { window_.SetCursorReleased(released); }

void TWin32System::SetTextInput(bool on) { window_.SetTextInput(on); }

void TWin32System::MessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  // Remembered so that a cursor already free before the box stays free after it.
  const bool wasReleased = window_.CursorReleased();
  if (!wasReleased) window_.SetCursorReleased(true);
  HWND owner = display_.Shown() ? window_.Hwnd() : nullptr;
  if (text_ == nullptr || !ShowMessageWindow(*text_, owner, title, text, MessageBoxCloseMs())) {
    // A timer without a window calls CloseBoxes from MessageBoxW's own message loop. It repeats
    // until killed, and left running it would close later boxes of this thread as well.
    const UINT_PTR timer = MessageBoxCloseMs() != 0 ? SetTimer(nullptr, 0, MessageBoxCloseMs(), CloseBoxes) : 0;
    MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), MB_OK | MB_ICONWARNING);
    if (timer != 0) KillTimer(nullptr, timer);
  }
  if (!wasReleased) window_.SetCursorReleased(false);
}

std::string TWin32System::TimeOfDay() {
  wchar_t text[64] = L"";
  // The count includes the closing NUL: "9:05:07" gives 8, of which 7 characters are kept. A
  // failure gives 0 and falls through to the plain form.
  const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 64);
  // The clock is drawn with the bitmap font, which has ASCII only.
  if (n > 1 && IsAscii(std::wstring(text, static_cast<std::size_t>(n - 1)))) return std::string(text, text + n - 1);
  SYSTEMTIME now;
  GetLocalTime(&now);
  char plain[16];
  std::snprintf(plain, sizeof plain, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  return plain;
}

}  // namespace tabi::platform::win32
