// The SDL2 backend: window, renderer, events, sound, music and text.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace tabi::platform {

// Null when SDL's video cannot start; the message says why.
std::unique_ptr<TPlatform> MakeSdlPlatform(std::string& error);

}  // namespace tabi::platform
