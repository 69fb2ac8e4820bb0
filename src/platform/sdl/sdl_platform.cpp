// The SDL2 backend assembled: SDL's video started once, the parts built on it.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/process.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_system.h"

namespace tabi::platform {

namespace {

// SDL's video and events for the life of the platform; quit after every part is gone.
struct TSdlLibrary {
  bool Started = false;
  ~TSdlLibrary() {
    if (Started) SDL_Quit();
  }
};

class TSdlPlatform final : public TPlatform {
 public:
  TSdlPlatform(std::unique_ptr<TSdlLibrary> library, std::unique_ptr<TSdlDisplay> display)
      : library_(std::move(library)),
        display_(std::move(display)),
        input_(display_->Window()),
        system_(*display_, input_),
        text_(MakeSdlTextService()),
        mixer_(MakeSdlMixer()),
        music_(MakeSdlMusicPlayer()),
        mascots_(MakeSystemMascotLink()) {
    system_.SetTextService(text_.get());
  }
  TDisplay& Display() override { return *display_; }
  TInput& Input() override { return input_; }
  TSystem& System() override { return system_; }
  TTextService& Text() override { return *text_; }
  TMixer& Mixer() override { return *mixer_; }
  TMusicPlayer& Music() override { return *music_; }
  TMascotLink& MascotLink() override { return *mascots_; }

 private:
  // Declared first: destroyed last.
  std::unique_ptr<TSdlLibrary> library_;
  std::unique_ptr<TSdlDisplay> display_;
  TSdlInput input_;
  TSdlSystem system_;
  std::unique_ptr<TTextService> text_;
  std::unique_ptr<TMixer> mixer_;
  std::unique_ptr<TMusicPlayer> music_;
  std::unique_ptr<TMascotLink> mascots_;
};

// Without a display SDL quietly picks a driver that shows nothing; the player
// should hear about it instead, unless such a driver was asked for by name.
bool InvisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Xlib's own input method reads the whole compose table when SDL opens the
// display (some 10 ms of a start). The game's text composes nothing with it
// (ASCII, and Japanese through an input method server), so while SDL starts
// the table is an empty one, unless the player named a table or an X input
// method server.
class TNoComposeTable {
 public:
  TNoComposeTable() {
    const char* modifiers = std::getenv("XMODIFIERS");
    const bool localMethod = modifiers == nullptr || modifiers[0] == '\0' || std::strstr(modifiers, "@im=none") ||
                             std::strstr(modifiers, "@im=ibus") || std::strstr(modifiers, "@im=fcitx");
    if (std::getenv("XCOMPOSEFILE") != nullptr || !localMethod) return;
    set_ = setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
  }
  ~TNoComposeTable() {
    if (set_) unsetenv("XCOMPOSEFILE");
  }
  TNoComposeTable(const TNoComposeTable&) = delete;
  TNoComposeTable& operator=(const TNoComposeTable&) = delete;

 private:
  bool set_ = false;
};

bool StartSdl() {
  const TNoComposeTable noCompose;
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

}  // namespace

std::unique_ptr<TPlatform> MakeSdlPlatform(std::string& error) {
  auto library = std::make_unique<TSdlLibrary>();
  if (!StartSdl()) {
    error = std::string("cannot start SDL's video: ") + SDL_GetError();
    return nullptr;
  }
  library->Started = true;
  // Gamepads are welcome but not needed.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
  if (InvisibleDriver()) {
    error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
    return nullptr;
  }
  // Keys, not text, until a text field asks (SetTextInput): no input method window.
  SDL_StopTextInput();
  std::unique_ptr<TSdlDisplay> display = TSdlDisplay::Create(error);
  if (display == nullptr) return nullptr;
  return std::make_unique<TSdlPlatform>(std::move(library), std::move(display));
}

std::unique_ptr<TPlatform> MakeWindowedPlatform(std::string& error) { return MakeSdlPlatform(error); }

}  // namespace tabi::platform
