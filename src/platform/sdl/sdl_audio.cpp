// Sound channels and music through SDL_mixer: to be written.
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi::platform {
std::unique_ptr<TMixer> MakeSdlMixer() { return MakeNullMixer(); }
std::unique_ptr<TMusicPlayer> MakeSdlMusicPlayer() { return MakeNullMusicPlayer(); }
}  // namespace tabi::platform
