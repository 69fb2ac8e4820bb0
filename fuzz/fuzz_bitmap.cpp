// Fuzz target: the BMP decoder, into both pixel formats, and a round trip of
// whatever it accepts.
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto format : {tabi::TPixelFormat::Rgb565, tabi::TPixelFormat::Rgb555}) {
    tabi::TSurface surface(1, 1, format);
    const tabi::TBitmapResult r = tabi::DecodeBitmap(data, size, surface);
    if (!r.Ok) {
      if (r.Error.empty()) __builtin_trap();
      continue;
    }
    if (surface.Width() <= 0 || surface.Height() <= 0) __builtin_trap();
    if (format == tabi::TPixelFormat::Rgb565) {
      const auto bytes = tabi::EncodeBitmap(surface);
      tabi::TSurface back;
      if (!tabi::DecodeBitmap(bytes.data(), bytes.size(), back).Ok || back.Pixels() != surface.Pixels())
        __builtin_trap();
    }
  }
  return 0;
}
