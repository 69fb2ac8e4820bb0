// Our own 16-bit surfaces in memory: what the game draws on and cuts sprites from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tabi {

// Left, top, right, bottom; right and bottom exclusive.
struct TRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline TRect MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return TRect{x, y, x + w, y + h};
}

// A copy of source rect r to (x, y): r clipped to the source (sourceW x
// sourceH), moving (x, y) with it, then to the target; false when nothing is left.
inline bool ClipCopy(std::int32_t& x, std::int32_t& y, TRect& r, std::int32_t sourceW, std::int32_t sourceH,
                     std::int32_t targetW, std::int32_t targetH) {
  if (r.Left < 0) {
    x -= r.Left;
    r.Left = 0;
  }
  if (r.Top < 0) {
    y -= r.Top;
    r.Top = 0;
  }
  r.Right = std::min(r.Right, sourceW);
  r.Bottom = std::min(r.Bottom, sourceH);
  if (x < 0) {
    r.Left -= x;
    x = 0;
  }
  if (y < 0) {
    r.Top -= y;
    y = 0;
  }
  r.Right = std::min(r.Right, r.Left + (targetW - x));
  r.Bottom = std::min(r.Bottom, r.Top + (targetH - y));
  return r.Width() > 0 && r.Height() > 0;
}

// What Lock hands to the blender: direct pixel access between Lock and Unlock.
struct TSurfaceDesc {
  std::uint16_t* Bits = nullptr;
  std::int32_t Pitch = 0;  // bytes per row
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;
};

enum class TPixelFormat : std::uint8_t { Rgb565, Rgb555 };

class TSurface {
 public:
  TSurface() = default;
  TSurface(std::int32_t width, std::int32_t height, TPixelFormat format = TPixelFormat::Rgb565);

  // Replaces the contents with a black surface of this size.
  void Create(std::int32_t width, std::int32_t height, TPixelFormat format = TPixelFormat::Rgb565);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  TPixelFormat Format() const { return format_; }
  std::uint16_t* Row(std::int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint16_t* Row(std::int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::vector<std::uint16_t>& Pixels() { return pixels_; }
  const std::vector<std::uint16_t>& Pixels() const { return pixels_; }

  // Pixel value for 8-bit channels: each shifted right by 8 minus its width, then to its place.
  std::uint16_t ColorOf(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;

  // Fills the rectangle, clipped to the surface.
  void Fill(TRect rect, std::uint16_t pixel);
  // Copies source's rectangle to (x, y), clipped to both surfaces; keyed skips
  // pixels equal to the source's colour key.
  void CopyRect(std::int32_t x, std::int32_t y, const TSurface& source, TRect sourceRect, bool keyed);
  // Stretches or shrinks source's rectangle onto target (nearest neighbour, keyed).
  void CopyRectScaled(TRect target, const TSurface& source, TRect sourceRect);
  // Same without the colour key (the display's stretch).
  void CopyRectScaledOpaque(TRect target, const TSurface& source, TRect sourceRect);

  // Pixel at (x, y); 0 outside the surface.
  std::uint16_t ReadPixel(std::int32_t x, std::int32_t y) const;
  void WritePixel(std::int32_t x, std::int32_t y, std::uint16_t pixel);

  void SetColorKey(std::uint16_t key) { colorKey_ = key; }
  std::uint16_t ColorKey() const { return colorKey_; }

  TSurfaceDesc Lock();
  void Unlock() {}
  // Memory surfaces are never lost.
  bool IsLost() const { return false; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  TPixelFormat format_ = TPixelFormat::Rgb565;
  std::uint16_t colorKey_ = 0;
  std::vector<std::uint16_t> pixels_;
};

// BMP files: 1, 4, 8, 16, 24 and 32 bits per pixel in (bottom-up or top-down),
// 16-bit out. Errors are returned as text, never thrown.
struct TBitmapResult {
  bool Ok = false;
  std::string Error;
};
// Decodes a whole BMP file image into surface (resized to the picture).
TBitmapResult DecodeBitmap(const std::uint8_t* data, std::size_t size, TSurface& surface);
TBitmapResult LoadBitmap(TSurface& surface, const std::string& path);
std::vector<std::uint8_t> EncodeBitmap(const TSurface& surface);
// Written atomically (temporary file, then renamed).
TBitmapResult SaveBitmap(const TSurface& surface, const std::string& path);

}  // namespace tabi
