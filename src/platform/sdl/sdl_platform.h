// The SDL2 backend: window, renderer, events, sound, music and text.
#pragma once

#include <memory>
#include <string>

#include "platform/mixer.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace tabi::platform {

// Null when SDL's video cannot start; the message says why.
std::unique_ptr<TPlatform> MakeSdlPlatform(std::string& error);

// The parts the backend is made of (each in its own file).
std::unique_ptr<TTextService> MakeSdlTextService();
// An inactive mixer when no sound device can be opened.
std::unique_ptr<TMixer> MakeSdlMixer();
std::unique_ptr<TMusicPlayer> MakeSdlMusicPlayer();

}  // namespace tabi::platform
