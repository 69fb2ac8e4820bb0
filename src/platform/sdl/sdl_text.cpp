// Outline text through SDL2_ttf and fontconfig: to be written.
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi::platform {
std::unique_ptr<TTextService> MakeSdlTextService() { return MakeNullTextService(); }
}  // namespace tabi::platform
