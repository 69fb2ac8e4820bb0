// A tiny program on the SDL backend for the window checks: shows one colour,
// prints the form's events, the keyboard axes and the mouse motion gathered
// (the cursor confined, as in the game); W switches between window and full
// screen as in the game; ends on Escape or time-out. --opening-size opens the
// window at the size the game picks, --whole-number scales by whole numbers.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/keys.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace tabi;
using namespace tabi::platform;

// Opens the SDL platform, fills one picture with a colour and shows it in a loop until the form
// says it is done or the time is up. On each turn the system hands waiting events to the form,
// which prints them and sets flags; main then polls the keyboard and the mouse, carries out a mode
// switch if one was asked for, and shows the frame. With a count of timed presents, main measures
// that many frames and ends before any form or loop exists.
class TPrintingForm final : public TFormEvents {
 public:
  void FormKeyDown(std::int32_t key) override {
    Say("keydown " + std::to_string(key));
    if (key == vk::Escape) Done = true;
    // Compared as a key code, so it is the capital letter whether or not Shift is held. Only a
    // flag is set; the loop switches once the events are handled.
    if (key == 'W') ToggleMode = true;
  }
  void FormKeyUp(std::int32_t key) override { Say("keyup " + std::to_string(key)); }
  void FormMouseDown(TMouseButton b) override { Say(std::string("mousedown ") + Name(b)); }
  void FormMouseUp(TMouseButton b) override { Say(std::string("mouseup ") + Name(b)); }
  void AppDeactivate() override { Say("deactivate"); }
  void FormActivate() override { Say("activate"); }
  void FormClose() override {
    Say("close");
    Done = true;
  }
  void FormResize(std::int32_t w, std::int32_t h) override {
    Say("resized " + std::to_string(w) + " " + std::to_string(h));
  }
  // Flushed after each line: output to a pipe is buffered in blocks, and a script reading it would
  // otherwise see nothing until the end.
  static void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  bool Done = false;
  // Cleared by main when it switches, so two presses within one round of messages make a single
  // switch.
  bool ToggleMode = false;

 private:
  static const char* Name(TMouseButton b) {
    return b == TMouseButton::Left ? "left" : (b == TMouseButton::Right ? "right" : "middle");
  }
};

struct TOptions {
  std::int32_t Width = 640, Height = 480;
  bool FullScreen = false;
  bool OpeningSize = false;
  bool WholeNumber = false;
  std::uint32_t Color = 0x8442FF;
  double Seconds = 30;
  // Above 0, time this many frames and leave; 0 runs the event loop.
  std::int32_t TimedPresents = 0;
};

TOptions ReadOptions(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    // Needs both numbers after it. With one missing the option is skipped without a message, as
    // unknown words are.
    if (a == "--mode" && i + 2 < argc) {
      o.Width = std::atoi(argv[++i]);
      o.Height = std::atoi(argv[++i]);
    } else if (a == "--fullscreen") {
      o.FullScreen = true;
    } else if (a == "--opening-size") {
      o.OpeningSize = true;
    } else if (a == "--whole-number") {
      o.WholeNumber = true;
    } else if (a == "--color" && more) {
      // Read as hexadecimal red, green, blue, with or without 0x in front.
      o.Color = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 16));
    } else if (a == "--seconds" && more) {
      o.Seconds = std::atof(argv[++i]);
    } else if (a == "--time-presents" && more) {
      o.TimedPresents = std::atoi(argv[++i]);
    }
  }
  return o;
}

// The game's 320x240 picture stretched over the mode, then shown: one frame's display work.
void ShowFrame(TDisplay& display, const TSurface& picture) {
  display.StretchToScreen(picture, TRect{0, 0, display.ScreenWidth(), display.ScreenHeight()});
  display.Present();
}

// The count must be above 0, since the averages divide by it; main checks this before calling.
void TimePresents(TDisplay& display, const TSurface& picture, std::int32_t count) {
  using TClock = std::chrono::steady_clock;
  // The braces set both sums to zero; a plain duration would start with an undefined value.
  TClock::duration stretch{}, present{};
  for (std::int32_t i = 0; i < count; ++i) {
    const auto t0 = TClock::now();
    // The two steps of ShowFrame written out, so that the clock can be read between them.
    display.StretchToScreen(picture, TRect{0, 0, display.ScreenWidth(), display.ScreenHeight()});
    const auto t1 = TClock::now();
    display.Present();
    stretch += t1 - t0;
    present += TClock::now() - t1;
  }
  const auto us = [&](TClock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / count; };
  std::printf("%dx%d over %d frames: stretch %.1f us, present %.1f us a frame\n", display.ScreenWidth(),
              display.ScreenHeight(), count, us(stretch), us(present));
}

}  // namespace

int main(int argc, char** argv) {
  const TOptions o = ReadOptions(argc, argv);
  std::string error;
  std::unique_ptr<TPlatform> platform = MakeSdlPlatform(error);
  if (!platform) {
    std::fprintf(stderr, "sdl_smoke: %s\n", error.c_str());
    return 1;
  }
  TDisplay& display = platform->Display();
  if (o.OpeningSize) display.SetWindowSize(0, 0);
  display.SetWholeNumberScaling(o.WholeNumber);
  if (o.FullScreen)
    display.SetFullScreenMode(o.Width, o.Height);
  else
    display.SetWindowedMode(o.Width, o.Height);
  TSurface picture(320, 240);
  // The default 0x8442FF splits into red 0x84, green 0x42 and blue 0xFF.
  picture.Fill(TRect{0, 0, 320, 240},
               picture.ColorOf(0, (o.Color >> 16) & 0xFF, (o.Color >> 8) & 0xFF, o.Color & 0xFF));
  if (o.TimedPresents > 0) {
    TimePresents(display, picture, o.TimedPresents);
    return 0;
  }
  TPrintingForm form;
  TSystem& system = platform->System();
  TInput& input = platform->Input();
  TPrintingForm::Say("time " + system.TimeOfDay());
  system.SetCursorReleased(false);
  const std::uint32_t start = system.Millis();
  // Starts at zero, so nothing is printed until a keyboard axis first leaves its centre.
  std::array<std::int32_t, 2> lastAxes{};
  std::array<std::int32_t, 3> motion{};
  bool ready = false;
  // Seconds may be a fraction: 0.5 runs for 500 ms, and 0 runs no turn at all. Escape or closing
  // still lets the current turn finish.
  while (!form.Done && system.Millis() - start < o.Seconds * 1000) {
    system.ProcessMessages(form);
    const std::int32_t keyboard[] = {DeviceKeyboard};
    input.Poll(keyboard);
    // Copied out before the mouse is polled, because the same ReadAxes then serves for the mouse.
    const std::array<std::int32_t, 2> axes{input.ReadAxes().Axes[0], input.ReadAxes().Axes[1]};
    if (axes != lastAxes) TPrintingForm::Say("axes " + std::to_string(axes[0]) + " " + std::to_string(axes[1]));
    lastAxes = axes;
    const std::int32_t mouse[] = {DeviceMouse};
    input.Poll(mouse);
    const auto& moved = input.ReadAxes().Axes;
    if (moved[0] != 0 || moved[1] != 0 || moved[2] != 0) {
      // Adds up the movement since the start, so the lines print totals: moves of 3 and then 2
      // print 3 and then 5. A still mouse prints nothing.
      for (int i = 0; i < 3; ++i) motion[i] += moved[i];
      TPrintingForm::Say("motion " + std::to_string(motion[0]) + " " + std::to_string(motion[1]) + " " +
                         std::to_string(motion[2]));
    }
    if (form.ToggleMode) {
      form.ToggleMode = false;
      // Read before the switch, so that the other mode is set at the same size.
      const std::int32_t w = display.ScreenWidth(), h = display.ScreenHeight();
      if (display.IsWindowed())
        display.SetFullScreenMode(w, h);
      else
        display.SetWindowedMode(w, h);
      // Asks the display again, so the line tells the mode it is in now, not the one requested.
      TPrintingForm::Say(display.IsWindowed() ? "windowed" : "fullscreen");
    }
    ShowFrame(display, picture);
    // Printed once, after the first frame was shown, so whoever waits for it can count on a
    // picture having been presented.
    if (!ready) TPrintingForm::Say("ready");
    ready = true;
    for (int i = 0; i < 16; ++i) system.Sleep1();
  }
  // Escape, closing and time-out all end with 0; only a platform that could not be made gives 1.
  return 0;
}
