// The Win32 backend assembled: the window first, the parts built on it.
#include "platform/mascot_link.h"
#include "platform/process.h"
#include "platform/win32/mascot_windows.h"
#include "platform/win32/display.h"
#include "platform/win32/input.h"
#include "platform/win32/parts.h"
#include "platform/win32/system.h"

namespace tabi::platform {
namespace {

// Owns the window and the services built on it, and hands them out by reference through the
// platform interface. Construction follows the order of the members: display, input, system and
// music take the open window, and system also takes the display. The text service is made after
// the system object, so it is passed to it in the constructor's body.
class TWin32Platform final : public TPlatform {
 public:
  explicit TWin32Platform(std::unique_ptr<win32::TWindow> window)
      : window_(std::move(window)),
        display_(*window_),
        input_(*window_),
        system_(*window_, display_),
        text_(win32::MakeTextService()),
        mixer_(win32::MakeMixer()),
        music_(win32::MakeMusicPlayer(*window_)),
        mascots_(MakeSystemMascotLink()) {
    system_.SetTextService(text_.get());
    // The mascots' answers to our requests are taken, and dropped.
    window_->TakesCopyData = [](ULONG_PTR tag) {
      const std::int32_t port = win32::LastMascotPort();
      // LastMascotPort is -1 until a request has been sent; without the first test that would
      // match the tag 0xFFFFFFFF. The casts are those SendToMascots uses for dwData, so the two
      // values compare equal.
      return port >= 0 && tag == static_cast<ULONG_PTR>(static_cast<std::uint32_t>(port));
    };
  }
  TDisplay& Display() override { return display_; }
  TInput& Input() override { return input_; }
  TSystem& System() override { return system_; }
  TTextService& Text() override { return *text_; }
  TMixer& Mixer() override { return *mixer_; }
  TMusicPlayer& Music() override { return *music_; }
  TMascotLink& MascotLink() override { return *mascots_; }

 private:
  // Declared first: destroyed last.
  std::unique_ptr<win32::TWindow> window_;
  win32::TWin32Display display_;
  win32::TWin32Input input_;
  win32::TWin32System system_;
  std::unique_ptr<TTextService> text_;
  std::unique_ptr<TMixer> mixer_;
  // Its destructor clears a callback in the window, so the window must still exist then.
  std::unique_ptr<TMusicPlayer> music_;
  std::unique_ptr<TMascotLink> mascots_;
};

}  // namespace

std::unique_ptr<TPlatform> MakeWindowedPlatform(std::string& error) {
  auto window = std::make_unique<win32::TWindow>();
  // Tested before anything else is built, since the parts are given the window by reference.
  if (window->Hwnd() == nullptr) {
    error = "cannot open a window (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return std::make_unique<TWin32Platform>(std::move(window));
}

}  // namespace tabi::platform
