// QuietAlsaMessages: ALSA's error handler replaced through dlopen, so the game
// needs no ALSA to build or run.
#include "platform/sdl/sdl_quiet_alsa.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace tabi::platform {

#if defined(__linux__)
namespace {

extern "C" void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
  // Kept loaded: SDL opens the same library later and finds the handler set.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using TSetHandler = int (*)(THandler);
  auto set = reinterpret_cast<TSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(SilentAlsaHandler);
}
#else
void QuietAlsaMessages() {}
#endif

}  // namespace tabi::platform
