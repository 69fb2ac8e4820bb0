// The game's warning box on Windows: the shared box picture in a small modal
// window. The system's MessageBoxW takes the system's dialog font, which may
// have no Japanese glyphs; our text service picks a font that has them.
#include "platform/win32/message_window.h"

#include "platform/message_picture.h"
#include "platform/win32/codec.h"
#include "platform/win32/dib.h"

namespace tabi::platform::win32 {
namespace {

constexpr const wchar_t* MessageClassName = L"TabiwaruMessage";

// Lives on ShowMessageWindow's stack and is reached by BoxProc through a pointer kept in the
// window, so it must outlast the window.
struct TBoxState {
  TMessageLayout Box;
  TSurface Picture;
  TTextService* Text = nullptr;
  bool Pressed = false;
  bool Done = false;
};

void PaintBox(HWND hwnd, TBoxState& st) {
  PaintMessage(st.Picture, *st.Text, st.Box, st.Pressed);
  const TDibInfo info = DibOf(st.Box.Width, st.Box.Height);  // even: the rows fall on four-byte boundaries
  // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetDIBitsToDevice(dc, 0, 0, st.Box.Width, st.Box.Height, 0, 0, 0, st.Box.Height, st.Picture.Pixels().data(),
                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  EndPaint(hwnd, &ps);
}

// The cast through 16 signed bits keeps positions left of or above the client area negative, as
// they can be while the mouse is captured: 0xFFFF is -1, not 65535.
std::int32_t XOf(LPARAM l) { return static_cast<std::int16_t>(LOWORD(l)); }
std::int32_t YOf(LPARAM l) { return static_cast<std::int16_t>(HIWORD(l)); }

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state pointer arrives with this message and is stored for all later ones. Messages sent
  // before it find a null pointer and get the default handling; this one goes on to the default
  // too, whose result lets creation continue.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* st = reinterpret_cast<TBoxState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (st == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: PaintBox(hwnd, *st); return 0;
    case WM_LBUTTONDOWN:
      st->Pressed = OnMessageButton(st->Box, XOf(lParam), YOf(lParam));
      // With the mouse captured, the release is reported here even when it happens outside the
      // window.
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      // The box is answered only if both press and release fall on the button, so dragging off it
      // cancels the click.
      if (st->Pressed && OnMessageButton(st->Box, XOf(lParam), YOf(lParam))) st->Done = true;
      st->Pressed = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_SPACE) st->Done = true;
      return 0;
    // Not left to DefWindowProcW, which would destroy the window at once; ShowMessageWindow does
    // that after enabling the owner.
    case WM_CLOSE: st->Done = true; return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

bool RegisterOnce(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A window class stays registered after its windows are gone, so a second box finds it here;
  // registering the name again would fail.
  if (GetClassInfoExW(instance, MessageClassName, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = BoxProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = MessageClassName;
  return RegisterClassExW(&wc) != 0;
}

// Runs the thread's messages until the box is answered, or its time is up;
// a quit is passed on.
void WaitForAnswer(const TBoxState& st, std::uint32_t closeAfterMs) {
  // Without a window, SetTimer picks the id itself and posts WM_TIMER to the thread. A
  // closeAfterMs of 0, or a timer that could not be made, leaves the wait without a limit.
  const UINT_PTR timer = closeAfterMs != 0 ? SetTimer(nullptr, 0, closeAfterMs, nullptr) : 0;
  MSG msg;
  while (!st.Done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW has taken WM_QUIT off the queue, so it is posted again for the message loop
    // outside.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (timer != 0 && msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) break;
    TranslateMessage(&msg);
    // BoxProc sets st.Done in here, and messages of the thread's other windows are served as well,
    // so they can still repaint.
    DispatchMessageW(&msg);
  }
  if (timer != 0) KillTimer(nullptr, timer);
}

}  // namespace

// False means the box could not be shown; true says only that it was, whether it ended by an
// answer, the time limit or a quit.
bool ShowMessageWindow(TTextService& text, HWND owner, const std::string& title, const std::string& utf8Text,
                       std::uint32_t closeAfterMs) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterOnce(instance)) return false;
  TBoxState st{LayoutMessage(text, utf8Text), TSurface(), &text};
  st.Picture = TSurface(st.Box.Width, st.Box.Height);
  constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  // Starts as the wanted client area and is grown by the caption and borders, so that the picture
  // fits exactly.
  RECT frame{0, 0, st.Box.Width, st.Box.Height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  HWND hwnd = CreateWindowExW(exStyle, MessageClassName, WideFromUtf8(title).c_str(), style, x, y, w, h, owner, nullptr,
                              instance, &st);
  if (hwnd == nullptr) return false;
  // A disabled owner takes no mouse or keyboard input, which makes the box modal.
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  WaitForAnswer(st, closeAfterMs);
  // Enabled before the box is destroyed: with the owner still disabled, the system would activate
  // some other window, perhaps another program's.
  if (owner != nullptr) EnableWindow(owner, TRUE);
  DestroyWindow(hwnd);
  if (owner != nullptr) SetForegroundWindow(owner);
  return true;
}

}  // namespace tabi::platform::win32
