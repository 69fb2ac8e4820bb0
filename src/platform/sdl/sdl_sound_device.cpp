// The look for a sound server or a sound card before SDL's audio starts.
#include "platform/sdl/sdl_sound_device.h"

#include <filesystem>

namespace tabi::platform {

// Looks for signs of a sound output from cheapest to dearest: environment variables, then server
// sockets, then device nodes, stopping at the first hit.
bool SoundDeviceMayExist(const std::function<const char*(const char*)>& env, const std::string& root) {
  const auto set = [&](const char* name) {
    const char* value = env(name);
    return value != nullptr && value[0] != '\0';
  };
  if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  const auto exists = [&](const fs::path& p) { return fs::exists(p, ec); };
  if (const char* runtime = env("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] != '\0') {
    // Joined as strings, because the path operator / would drop root before an absolute directory.
    const fs::path dir = root + runtime;
    if (exists(dir / "pulse" / "native") || exists(dir / "pipewire-0")) return true;
  }
  if (exists(root + "/run/pulse/native") || exists(root + "/var/run/pulse/native")) return true;
  for (const auto& entry : fs::directory_iterator(root + "/dev/snd", ec)) {
    // pcmC0D0p: card 0, device 0, playback.
    const std::string name = entry.path().filename().string();
    // The prefix test runs first, so back() has a character to read; pcmC0D0c fails on its last
    // letter.
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

}  // namespace tabi::platform
