// The description GDI takes of the game's 16-bit pictures: top-down rows of
// 5-6-5 pixels.
#pragma once

#include <cstdint>

#include "platform/win32/windows_api.h"

namespace tabi::platform::win32 {

// A BITMAPINFOHEADER followed by the three colour masks of 5-6-5.
struct TDibInfo {
  BITMAPINFOHEADER Header;
  DWORD Masks[3];
};

// Width is the row's pixels, which must make four-byte boundaries.
inline TDibInfo DibOf(std::int32_t width, std::int32_t height) {
  TDibInfo info{};
  info.Header.biSize = sizeof info.Header;
  info.Header.biWidth = width;
  info.Header.biHeight = -height;  // top-down, as the buffers' rows are
  info.Header.biPlanes = 1;
  info.Header.biBitCount = 16;
  info.Header.biCompression = BI_BITFIELDS;
  info.Masks[0] = 0xF800;
  info.Masks[1] = 0x07E0;
  info.Masks[2] = 0x001F;
  return info;
}

}  // namespace tabi::platform::win32
