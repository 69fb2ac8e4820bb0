// The SDL2 backend: to be written.
#include "platform/sdl/sdl_platform.h"

namespace tabi::platform {
std::unique_ptr<TPlatform> MakeSdlPlatform(std::string& error) {
  error = "the SDL backend is not written yet";
  return nullptr;
}
}  // namespace tabi::platform
