// The look for a sound device before SDL's audio starts, over a made-up
// machine: its environment and a root folder with what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/sdl_sound_device.h"

namespace tabi::platform {
namespace {

namespace fs = std::filesystem;

// Checks the search for a sound device against a table of small made-up machines. Each case gives
// environment variables and files, which are laid out below a fresh root folder. The search gets
// both as arguments, a lookup function and the root, so the real machine's sound setup has no say
// in the result. A driver or server that is named is enough by itself, while sockets and cards
// must be there as files.
TEST(SoundDevice, FoundByADriverAServerOrAPlaybackCard) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::vector<std::string> files;  // below the root
    bool found;
  };
  // In ALSA's device names the last letter gives the direction: pcmC0D3p plays and pcmC0D0c
  // records. A control or timer node alone proves no playback.
  const Case cases[] = {
      {"nothing", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, {}, false},
      {"a driver named", {{"SDL_AUDIODRIVER", "disk"}}, {}, true},
      {"an empty driver name", {{"SDL_AUDIODRIVER", ""}}, {}, false},
      {"a server named", {{"PULSE_SERVER", "tcp:host"}}, {}, true},
      {"PulseAudio's socket", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, {"/run/user/1/pulse/native"}, true},
      {"PipeWire's socket", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, {"/run/user/1/pipewire-0"}, true},
      {"a socket of another user", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, {"/run/user/2/pulse/native"}, false},
      {"the system's PulseAudio", {}, {"/run/pulse/native"}, true},
      {"a card that plays", {}, {"/dev/snd/controlC0", "/dev/snd/pcmC0D0c", "/dev/snd/pcmC0D3p"}, true},
      {"a card that only records", {}, {"/dev/snd/controlC0", "/dev/snd/pcmC0D0c", "/dev/snd/timer"}, false},
  };
  const fs::path base = fs::path(TABI_BINARY_DIR) / "test-sound-device";
  for (const Case& c : cases) {
    const fs::path root = base / c.name;
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& f : c.files) {
      // Joined as text because the listed paths begin with a slash: the path operator / would drop
      // the root and name the real /dev or /run.
      const fs::path file = root.string() + f;
      fs::create_directories(file.parent_path());
      // Ordinary files take the place of sockets and devices, so the search must go by name and
      // not by file type.
      std::ofstream(file).put('\0');
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
    }
    // Answers as getenv does: null for a variable that isn't set, but an empty string for one set
    // to nothing, which the empty driver name case needs. The pointer stays good because the case
    // outlives the call.
    const auto env = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SoundDeviceMayExist(env, root.string()), c.found) << c.name;
  }
}

}  // namespace
}  // namespace tabi::platform
