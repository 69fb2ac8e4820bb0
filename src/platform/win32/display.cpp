// Presenting with GDI: a 16-bit DIB of the display back buffer stretched onto
// the client area, nearest neighbour, with black bars where the aspect differs.
#include "platform/win32/display.h"

#include <algorithm>

namespace tabi::platform::win32 {
namespace {

constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD FullScreenStyle = WS_POPUP;

// A BITMAPINFOHEADER followed by the three colour masks of 5-6-5.
struct TDibInfo {
  BITMAPINFOHEADER Header;
  DWORD Masks[3];
};

TDibInfo DibOf(std::int32_t width, std::int32_t height) {
  TDibInfo info{};
  info.Header.biSize = sizeof info.Header;
  info.Header.biWidth = width;
  info.Header.biHeight = -height;  // top-down, as the buffer's rows are
  info.Header.biPlanes = 1;
  info.Header.biBitCount = 16;
  info.Header.biCompression = BI_BITFIELDS;
  info.Masks[0] = 0xF800;
  info.Masks[1] = 0x07E0;
  info.Masks[2] = 0x001F;
  return info;
}

void FillBlack(HDC dc, int left, int top, int right, int bottom) {
  if (right > left && bottom > top) PatBlt(dc, left, top, right - left, bottom - top, BLACKNESS);
}

}  // namespace

TWin32Display::TWin32Display(TWindow& window) : window_(window) {
  ResizeScreen(320, 240);
  window_.Paint = [this](HDC dc) { Draw(dc); };
}

bool TWin32Display::HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) {
  if (bits != 16) return false;
  return (width == 320 && height == 240) || (width == 640 && height == 480) || (width == 800 && height == 600) ||
         (width == 1024 && height == 768);
}

void TWin32Display::SetWindowedMode(std::int32_t width, std::int32_t height) {
  HWND hwnd = window_.Hwnd();
  windowed_ = true;
  ResizeScreen(width, height);
  SetWindowLongPtrW(hwnd, GWL_STYLE, WindowedStyle | (shown_ ? WS_VISIBLE : 0));
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, WindowedStyle, FALSE, 0);
  // Centred on the monitor's work area, the first time and when leaving full screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int x = work.left + std::max(0L, (work.right - work.left - w) / 2);
  const int y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
  SetWindowPos(hwnd, HWND_NOTOPMOST, x, y, w, h, SWP_FRAMECHANGED | SWP_NOACTIVATE);
  Show();
}

void TWin32Display::SetFullScreenMode(std::int32_t width, std::int32_t height) {
  HWND hwnd = window_.Hwnd();
  windowed_ = false;
  ResizeScreen(width, height);
  SetWindowLongPtrW(hwnd, GWL_STYLE, FullScreenStyle | (shown_ ? WS_VISIBLE : 0));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& m = monitor.rcMonitor;
  SetWindowPos(hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_FRAMECHANGED | SWP_NOACTIVATE);
  Show();
}

void TWin32Display::Show() {
  HWND hwnd = window_.Hwnd();
  if (!shown_) {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    shown_ = true;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void TWin32Display::Present() {
  HWND hwnd = window_.Hwnd();
  if (!shown_ || IsIconic(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  Draw(dc);
  ReleaseDC(hwnd, dc);
}

void TWin32Display::Draw(HDC dc) {
  RECT client;
  GetClientRect(window_.Hwnd(), &client);
  const int cw = client.right, ch = client.bottom;
  // The display-sized picture, made from the screen's calls when it changed.
  const TSurface& screen = ScreenBuffer();
  const int w = screen.Width(), h = screen.Height();
  if (cw <= 0 || ch <= 0 || w <= 0 || h <= 0) return;
  // The largest size of the picture's shape that fits, in whole pixels.
  int dw = cw, dh = static_cast<int>(static_cast<long long>(cw) * h / w);
  if (dh > ch) {
    dh = ch;
    dw = static_cast<int>(static_cast<long long>(ch) * w / h);
  }
  const int dx = (cw - dw) / 2, dy = (ch - dh) / 2;
  FillBlack(dc, 0, 0, cw, dy);
  FillBlack(dc, 0, dy + dh, cw, ch);
  FillBlack(dc, 0, dy, dx, dy + dh);
  FillBlack(dc, dx + dw, dy, cw, dy + dh);
  const TDibInfo info = DibOf(w, h);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, dx, dy, dw, dh, 0, 0, w, h, screen.Pixels().data(), reinterpret_cast<const BITMAPINFO*>(&info),
                DIB_RGB_COLORS, SRCCOPY);
}

void TWin32Display::Minimize() { ShowWindow(window_.Hwnd(), SW_MINIMIZE); }

std::uint64_t TWin32Display::NativeWindowHandle() const {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window_.Hwnd()));
}

bool TWin32Display::IsMinimized() const { return IsIconic(window_.Hwnd()) != FALSE; }

}  // namespace tabi::platform::win32
