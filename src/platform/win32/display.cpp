// The window's modes and sizes: full screen over the monitor, or a window of
// the size picked for the desktop, given by the player, or the mode's.
#include "platform/win32/display.h"

#include <algorithm>

namespace tabi::platform::win32 {
namespace {

constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD FullScreenStyle = WS_POPUP;

MONITORINFO MonitorOf(HWND hwnd) {
  // cbSize has to be set before the call, which rejects the structure otherwise; the rectangles
  // then stay zero.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor;
}

TSize SizeOf(const RECT& r) { return TSize{r.right - r.left, r.bottom - r.top}; }

// What the caption and the borders add to a client area.
TSize FrameSize() {
  // An empty client area grown by the frame leaves just the frame: edges of -8, -31, 8 and 8 would
  // give 16 x 39.
  RECT r{0, 0, 0, 0};
  if (!AdjustWindowRectEx(&r, WindowedStyle, FALSE, 0)) return TSize{};
  return SizeOf(r);
}

// The LPARAM carries the address of the caller's vector, which outlives the enumeration because
// that finishes before EnumDisplayMonitors returns. TRUE asks for the next monitor.
BOOL CALLBACK AddMonitorSize(HMONITOR, HDC, LPRECT rect, LPARAM sizes) {
  reinterpret_cast<std::vector<TSize>*>(sizes)->push_back(SizeOf(*rect));
  return TRUE;
}

std::vector<TSize> DisplaySizes() {
  std::vector<TSize> sizes;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitorSize, reinterpret_cast<LPARAM>(&sizes));
  return sizes;
}

}  // namespace

// Both callbacks hold this, so the display must stay at its address for as long as the window may
// call them.
TWin32Display::TWin32Display(TWindow& window) : window_(window) {
  ResizeScreen(320, 240);
  window_.Paint = [this](HDC dc) { Draw(dc); };
  window_.TakesPlayerSize = [this](std::int32_t w, std::int32_t h) { return TakePlayerSize(w, h); };
}

bool TWin32Display::HasDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bits) {
  if (bits != 16) return false;
  return (width == 320 && height == 240) || (width == 640 && height == 480) || (width == 800 && height == 600) ||
         (width == 1024 && height == 768);
}

// Uses the work area, which leaves out the taskbar, and the current screen size, so ResizeScreen
// has to come first.
TSize TWin32Display::WantedWindowSize() const {
  const TSize picked = OpeningWindowSize(SizeOf(MonitorOf(window_.Hwnd()).rcWork), FrameSize());
  return sizing_.Wanted(TSize{ScreenWidth(), ScreenHeight()}, picked);
}

void TWin32Display::SetWindowSize(std::int32_t width, std::int32_t height) {
  sizing_.Ask(TSize{width, height}, DisplaySizes());
}

bool TWin32Display::TakePlayerSize(std::int32_t width, std::int32_t height) {
  HWND hwnd = window_.Hwnd();
  // Sizes that are not the player's doing are turned away: those caused by Place, those in full
  // screen or before the first Show, and those of a minimized or maximized window.
  if (placing_ || !windowed_ || !shown_ || IsIconic(hwnd) || IsZoomed(hwnd)) return false;
  return sizing_.TakeReported(TSize{width, height});
}

// SetWindowPos reports the new size while it is still running, so placing_ is up around both calls
// to keep TakePlayerSize from taking it as the player's. WS_VISIBLE is carried over because
// writing the style replaces all its bits, and SWP_FRAMECHANGED makes the new frame take effect.
void TWin32Display::Place(DWORD style, HWND after, int x, int y, int w, int h) {
  HWND hwnd = window_.Hwnd();
  placing_ = true;
  SetWindowLongPtrW(hwnd, GWL_STYLE, style | (shown_ ? WS_VISIBLE : 0));
  SetWindowPos(hwnd, after, x, y, w, h, SWP_FRAMECHANGED | SWP_NOACTIVATE);
  placing_ = false;
}

void TWin32Display::SetWindowedMode(std::int32_t width, std::int32_t height) {
  windowed_ = true;
  ResizeScreen(width, height);
  const TSize size = WantedWindowSize();
  // Noted before Place, so that sizing_ knows the size when the window starts reporting it.
  sizing_.NoteAsked(size);
  RECT r{0, 0, size.Width, size.Height};
  AdjustWindowRectEx(&r, WindowedStyle, FALSE, 0);
  // Centred on the monitor's work area, the first time and when leaving full screen.
  const RECT work = MonitorOf(window_.Hwnd()).rcWork;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // A 656 x 519 window in a 1920 x 1040 work area gets offsets 632 and 260. The lower bound of 0
  // keeps the caption's left end in view when the window is larger than the area.
  const int x = work.left + std::max(0L, (work.right - work.left - w) / 2);
  const int y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
  Place(WindowedStyle, HWND_NOTOPMOST, x, y, w, h);
  Show();
}

void TWin32Display::SetFullScreenMode(std::int32_t width, std::int32_t height) {
  windowed_ = false;
  ResizeScreen(width, height);
  // rcMonitor, unlike rcWork, includes the taskbar's strip, so the window covers it too.
  const RECT m = MonitorOf(window_.Hwnd()).rcMonitor;
  Place(FullScreenStyle, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top);
  Show();
}

void TWin32Display::SetWholeNumberScaling(bool on) {
  wholeNumber_ = on;
  // Before the first Show there is nothing to repaint, and Show itself asks for a full paint.
  if (shown_) InvalidateRect(window_.Hwnd(), nullptr, FALSE);
}

// The window is shown and brought to the front once; later calls only repaint. shown_ is set last,
// so sizes reported during that first showing are not taken as the player's.
void TWin32Display::Show() {
  HWND hwnd = window_.Hwnd();
  if (!shown_) {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    shown_ = true;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void TWin32Display::Minimize() { ShowWindow(window_.Hwnd(), SW_MINIMIZE); }

std::uint64_t TWin32Display::NativeWindowHandle() const {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window_.Hwnd()));
}

bool TWin32Display::IsMinimized() const { return IsIconic(window_.Hwnd()) != FALSE; }

}  // namespace tabi::platform::win32
