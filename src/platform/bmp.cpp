// BMP codec: to be written.
#include "platform/surface.h"

namespace tabi {
TBitmapResult DecodeBitmap(const std::uint8_t*, std::size_t, TSurface&) { return {false, "not written yet"}; }
TBitmapResult LoadBitmap(TSurface&, const std::string&) { return {false, "not written yet"}; }
std::vector<std::uint8_t> EncodeBitmap(const TSurface&) { return {}; }
TBitmapResult SaveBitmap(const TSurface&, const std::string&) { return {false, "not written yet"}; }
}  // namespace tabi
