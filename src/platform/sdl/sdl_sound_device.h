// Whether this machine may have somewhere to play sound, asked before SDL's
// audio is started: without a device SDL's ALSA driver keeps a thread that
// looks for one every second, and the mixer would be loaded for nothing.
#pragma once

#include <functional>
#include <string>

namespace tabi::platform {

// True when SDL_AUDIODRIVER names a driver (the player's or a test's choice),
// a sound server listens (PulseAudio or PipeWire: PULSE_SERVER, their sockets
// in XDG_RUNTIME_DIR or the system's), or a sound card can play
// (root/dev/snd/pcmC*D*p). env reads the environment; root is "" but in tests.
bool SoundDeviceMayExist(const std::function<const char*(const char*)>& env, const std::string& root);

}  // namespace tabi::platform
