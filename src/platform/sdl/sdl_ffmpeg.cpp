// Opens FFmpeg's libraries by the names of the versions we were built with.
#include "platform/sdl/sdl_ffmpeg.h"

#include <dlfcn.h>

#include <string>

namespace tabi::platform {

namespace {

void* OpenLibrary(const char* name, int major) {
  return dlopen((std::string("lib") + name + ".so." + std::to_string(major)).c_str(), RTLD_NOW | RTLD_GLOBAL);
}

bool Load(TFfmpeg& ff) {
  // Dependencies first, so that each finds the ones below it.
  void* const libraries[] = {
      OpenLibrary("avutil", LIBAVUTIL_VERSION_MAJOR), OpenLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
      OpenLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR), OpenLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR)};
  for (void* library : libraries)
    if (library == nullptr) return false;
  const auto find = [&](auto& call, const char* name) {
    for (void* library : libraries) {
      if (void* symbol = dlsym(library, name)) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(symbol);
        return true;
      }
    }
    return false;
  };
  bool all = true;
#define TABI_FFMPEG_FIND(name) all = find(ff.name, #name) && all;
  TABI_FFMPEG_CALLS(TABI_FFMPEG_FIND)
#undef TABI_FFMPEG_FIND
  return all;
}

}  // namespace

const TFfmpeg* LoadFfmpeg() {
  // Once, on the main thread's first WMA; kept to the end of the program.
  static TFfmpeg ff;
  static const bool loaded = Load(ff);
  return loaded ? &ff : nullptr;
}

}  // namespace tabi::platform
