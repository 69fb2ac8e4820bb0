// The game's window: every message becomes a queued form event or feeds the
// input state; nothing of the game runs inside the message handler.
#include "platform/win32/window.h"

#include "platform/keys.h"
#include "platform/win32/codec.h"
#include "platform/window_size.h"

namespace tabi::platform::win32 {
namespace {

constexpr const wchar_t* ClassName = L"TabiwaruForm";
// UTF-16, as the window wants it.
constexpr const wchar_t* Caption = L"たびわる Ver. 1.55k+";

// The keypad's keys with Num Lock off arrive as the keys they double for;
// they are the keypad digits all the same (not extended, unlike the real ones).
std::int32_t PadDigitOf(WPARAM key) {
  switch (key) {
    case VK_INSERT: return 0;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return -1;
  }
}

std::int32_t VirtualKeyOf(WPARAM key, LPARAM lParam) {
  const bool extended = (lParam & (1 << 24)) != 0;
  const std::int32_t digit = extended ? -1 : PadDigitOf(key);
  if (digit >= 0) return vk::Numpad0 + digit;
  // Left and right Shift and Ctrl are one key each to the game.
  if (key == VK_LSHIFT || key == VK_RSHIFT) return vk::Shift;
  if (key == VK_LCONTROL || key == VK_RCONTROL) return vk::Control;
  return static_cast<std::int32_t>(key & 0xFF);
}

bool RegisterClassOnce(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(instance, ClassName, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  // The program's own icon resource; the system's where there is none (the tests' programs).
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = ClassName;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

TWindow::TWindow() {
  // The window's sizes are the screen's own pixels: the program's manifest
  // declares it aware of each monitor's scaling (unaware, the system would
  // stretch the picture, blurred, pixels uneven).
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClassOnce(instance)) return;
  // Hidden until the game sets its first mode.
  hwnd_ = CreateWindowExW(0, ClassName, Caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 240, nullptr,
                          nullptr, instance, nullptr);
  if (hwnd_ == nullptr) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::Proc));
  // The mouse as a device: motion keeps coming at the screen's edge. Without
  // RIDEV_INPUTSINK it stops while another program has the focus.
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = 0x01;
  mouse.usUsage = 0x02;
  mouse.hwndTarget = hwnd_;
  RegisterRawInputDevices(&mouse, 1, sizeof mouse);
}

TWindow::~TWindow() {
  if (hwnd_ == nullptr) return;
  ClipCursor(nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void TWindow::Pump(TFormEvents& form) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Handlers may lead to more messages; their events wait for the next pump.
  std::vector<std::function<void(TFormEvents&)>> events;
  events.swap(queue_);
  closeQueued_ = false;
  for (auto& e : events) e(form);
}

bool TWindow::KeyHeld(std::int32_t virtualKey) const {
  return virtualKey >= 0 && virtualKey < 256 && held_[static_cast<std::size_t>(virtualKey)];
}

TMouseMotion TWindow::TakeMotion() {
  const TMouseMotion m = motion_;
  motion_ = {};
  return m;
}

void TWindow::SetCursorReleased(bool released) {
  cursorReleased_ = released;
  if (released) {
    ClipCursor(nullptr);
  } else {
    Confine();
  }
  // The cursor's shape comes from WM_SETCURSOR: ask for it again now.
  POINT p;
  if (GetCursorPos(&p)) SetCursorPos(p.x, p.y);
  // The cursor may have jumped into its new bounds: that is no motion of the player's.
  MSG msg;
  while (PeekMessageW(&msg, hwnd_, WM_INPUT, WM_INPUT, PM_REMOVE)) DispatchMessageW(&msg);
  motion_ = {};
  haveAbsolute_ = false;
}

void TWindow::Confine() {
  if (hwnd_ == nullptr || !active_) return;
  RECT r;
  GetClientRect(hwnd_, &r);
  MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  ClipCursor(&r);
}

void TWindow::OfferSize() {
  RECT r;
  if (!GetClientRect(hwnd_, &r) || !TakesPlayerSize) return;
  const std::int32_t w = r.right, h = r.bottom;
  if (TakesPlayerSize(w, h)) Queue([w, h](TFormEvents& f) { f.FormResize(w, h); });
}

LRESULT CALLBACK TWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

void TWindow::Key(WPARAM wParam, LPARAM lParam, bool down) {
  const std::int32_t key = VirtualKeyOf(wParam, lParam);
  if (key <= 0) return;
  held_[static_cast<std::size_t>(key)] = down;
  // A held key repeats its key-down, and the form sees every one.
  if (down)
    Queue([key](TFormEvents& f) { f.FormKeyDown(key); });
  else
    Queue([key](TFormEvents& f) { f.FormKeyUp(key); });
}

void TWindow::RawInput(LPARAM lParam) {
  RAWINPUT input;
  UINT size = sizeof input;
  if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) ==
          static_cast<UINT>(-1) ||
      input.header.dwType != RIM_TYPEMOUSE)
    return;
  const RAWMOUSE& m = input.data.mouse;
  if ((m.usFlags & MOUSE_MOVE_ABSOLUTE) == 0) {
    motion_.X += m.lLastX;
    motion_.Y += m.lLastY;
    return;
  }
  // Absolute positions over 0..65535 of the (virtual) screen: the motion is their difference.
  const bool desk = (m.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
  const int w = GetSystemMetrics(desk ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
  const int h = GetSystemMetrics(desk ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
  const LONG x = MulDiv(m.lLastX, w, 65535), y = MulDiv(m.lLastY, h, 65535);
  if (haveAbsolute_) {
    motion_.X += x - lastAbsoluteX_;
    motion_.Y += y - lastAbsoluteY_;
  }
  haveAbsolute_ = true;
  lastAbsoluteX_ = x;
  lastAbsoluteY_ = y;
}

void TWindow::Character(wchar_t unit) {
  if (!textInput_) return;
  if (unit >= 0xD800 && unit < 0xDC00) {
    highSurrogate_ = unit;
    return;
  }
  std::wstring wide(1, unit);
  if (unit >= 0xDC00 && unit < 0xE000) {
    if (highSurrogate_ == 0) return;
    wide.insert(wide.begin(), highSurrogate_);
  }
  highSurrogate_ = 0;
  if (unit < 0x20 || unit == 0x7F) return;  // Backspace, Return and Tab come as keys
  std::string sjis;
  if (SjisFromWide(wide, sjis))
    Queue([sjis](TFormEvents& f) { f.FormText(sjis); });
  else
    Queue([text = Utf8FromWide(wide)](TFormEvents& f) { f.FormTextLacking(text); });
}

LRESULT TWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Key(wParam, lParam, true);
      // Alt+F4 still closes the window; F10 and Alt do not open a menu.
      if (message == WM_SYSKEYDOWN && wParam == VK_F4) break;
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: Key(wParam, lParam, false); return 0;
    case WM_CHAR: Character(static_cast<wchar_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: Queue([](TFormEvents& f) { f.FormMouseDown(TMouseButton::Left); }); return 0;
    case WM_RBUTTONDOWN: Queue([](TFormEvents& f) { f.FormMouseDown(TMouseButton::Right); }); return 0;
    case WM_MBUTTONDOWN: Queue([](TFormEvents& f) { f.FormMouseDown(TMouseButton::Middle); }); return 0;
    case WM_LBUTTONUP: Queue([](TFormEvents& f) { f.FormMouseUp(TMouseButton::Left); }); return 0;
    case WM_RBUTTONUP: Queue([](TFormEvents& f) { f.FormMouseUp(TMouseButton::Right); }); return 0;
    case WM_MBUTTONUP: Queue([](TFormEvents& f) { f.FormMouseUp(TMouseButton::Middle); }); return 0;
    case WM_MOUSEWHEEL:
      motion_.Wheel += GET_WHEEL_DELTA_WPARAM(wParam);  // 120 a notch
      return 0;
    case WM_INPUT:
      if (active_) RawInput(lParam);
      break;  // the system frees the input's buffer
    case WM_ACTIVATEAPP:
      active_ = wParam != FALSE;
      if (active_) {
        if (!cursorReleased_) Confine();
        Queue([](TFormEvents& f) { f.FormActivate(); });
      } else {
        held_.assign(held_.size(), false);
        motion_ = {};
        haveAbsolute_ = false;
        Queue([](TFormEvents& f) { f.AppDeactivate(); });
      }
      return 0;
    case WM_SIZE:
      if (!cursorReleased_) Confine();
      if (wParam == SIZE_RESTORED && !inSizeMove_) OfferSize();
      break;
    case WM_MOVE:
      if (!cursorReleased_) Confine();
      break;
    case WM_ENTERSIZEMOVE: inSizeMove_ = true; break;
    case WM_EXITSIZEMOVE:
      inSizeMove_ = false;
      OfferSize();
      break;
    case WM_GETMINMAXINFO: {
      // No smaller than the picture at its own size.
      const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
      if ((style & WS_CAPTION) == 0) break;
      RECT r{0, 0, SmallestWindow.Width, SmallestWindow.Height};
      AdjustWindowRectEx(&r, style, FALSE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = POINT{r.right - r.left, r.bottom - r.top};
      return 0;
    }
    case WM_SETCURSOR:
      if (!cursorReleased_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_SYSCOMMAND:
      // No menu from Alt, and neither the screen saver nor the power saver while the game runs.
      if ((wParam & 0xFFF0) == SC_KEYMENU || (wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)
        return 0;
      break;
    case WM_CLOSE:
      // The close button: the form ends the game; the window goes with the platform.
      if (!closeQueued_) Queue([](TFormEvents& f) { f.FormClose(); });
      closeQueued_ = true;
      return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      if (Paint) Paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case MM_MCINOTIFY:
      if (MusicNotify) MusicNotify(wParam, lParam);
      return 0;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data != nullptr && TakesCopyData && TakesCopyData(data->dwData)) return TRUE;  // taken, and dropped
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace tabi::platform::win32
