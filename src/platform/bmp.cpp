// Our BMP codec: every common uncompressed depth in, 16-bit 5-6-5 out.
#include <bit>
#include <cstring>
#include <iterator>

#include "platform/file_io.h"
#include "platform/surface.h"

namespace tabi {

namespace {

// Turns the bytes of a bitmap file into surface pixels and back, reporting failure through a
// result value with a reason. Decoding runs in a fixed order: the header is checked first, then
// the palette or the channel masks are prepared, then each row goes through the decoder for its
// depth. The checks up front bound the offsets that the row decoders use without checking again.
// Encoding has one layout, a plain info header followed by three masks and bottom-up 16-bit rows,
// which the decoder also reads. The load and save functions only add the file access around these
// two.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::int32_t MaxSide = 16384;
constexpr std::int64_t MaxPixels = 64LL * 1024 * 1024;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

// Built byte by byte, lowest first, so neither the alignment of p nor the machine's byte order
// matters. The caller has checked the length.
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

TBitmapResult Fail(std::string why) { return TBitmapResult{false, std::move(why)}; }

// One colour channel given by a contiguous bit mask.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
  // The channel's value widened or narrowed to 8 bits (low bits replicated).
  std::uint8_t Expand(std::uint32_t pixel) const {
    // A channel without a mask reads as 0; the loop below would never advance with zero bits.
    if (Bits == 0) return 0;
    std::uint32_t v = (pixel & Mask) >> Shift;
    if (Bits >= 8) return static_cast<std::uint8_t>(v >> (Bits - 8));
    std::uint32_t out = 0;
    // Repeats the value until at least 8 bits are filled, then drops the surplus, so full
    // intensity stays full. With 5 bits two copies make 10 bits and the shift is 2: 31 gives 1023
    // >> 2 = 255, and 16 gives 528 >> 2 = 132.
    for (int filled = 0; filled < 8; filled += Bits) out = (out << Bits) | v;
    return static_cast<std::uint8_t>(out >> (((8 + Bits - 1) / Bits) * Bits - 8));
  }
};

// Returns false for a mask that reaches beyond the pixel or has gaps. A zero mask is accepted and
// leaves the channel at 0 bits.
bool MakeChannel(std::uint32_t mask, std::uint32_t bitCount, TChannel& channel) {
  channel = TChannel{};
  if (mask == 0) return true;
  // The test for 32 comes first because shifting a 32-bit value by 32 is undefined.
  if (bitCount < 32 && (mask >> bitCount) != 0) return false;
  channel.Mask = mask;
  channel.Shift = std::countr_zero(mask);
  channel.Bits = std::popcount(mask);
  // Contiguous: the mask shifted down is all ones.
  const std::uint32_t down = mask >> channel.Shift;
  // Adding 1 to a run of ones clears them all: 0x7C00 shifts down to 0x1F, and 0x1F & 0x20 is 0. A
  // mask with a gap such as 5 leaves 5 & 6 = 4 and is refused.
  return (down & (down + 1)) == 0;
}

// Height is always positive once read; TopDown keeps the sign it had in the file. Both offsets
// count from the start of the file.
struct THeader {
  std::int32_t Width = 0, Height = 0;
  bool TopDown = false;
  std::uint32_t BitCount = 0, Compression = 0, PixelOffset = 0, Colors = 0;
  std::size_t PaletteOffset = 0;
  std::uint32_t Masks[3] = {0, 0, 0};
};

// Fills the masks for 16 and 32 bits only; other depths leave them zero and do not use them.
TBitmapResult ReadMasks(const std::uint8_t* data, std::size_t size, std::uint32_t headerSize, THeader& h) {
  if (h.Compression == BiBitfields) {
    if (h.BitCount != 16 && h.BitCount != 32) return Fail("bit-field masks need 16 or 32 bits per pixel");
    // A plain info header keeps the three masks right after it; the larger ones inside.
    const std::size_t at = FileHeaderSize + InfoHeaderSize;
    if (at + 12 > size) return Fail("truncated colour masks");
    for (int i = 0; i < 3; ++i) h.Masks[i] = Get32(data + at + 4 * i);
    // The masks push the palette position from 54 to 66 here; in the larger headers they lie
    // inside the header, which is already counted.
    if (headerSize == InfoHeaderSize) h.PaletteOffset += 12;
  } else if (h.BitCount == 16) {
    h.Masks[0] = 0x7C00;
    h.Masks[1] = 0x03E0;
    h.Masks[2] = 0x001F;
  } else if (h.BitCount == 32) {
    h.Masks[0] = 0x00FF0000;
    h.Masks[1] = 0x0000FF00;
    h.Masks[2] = 0x000000FF;
  }
  return {true, {}};
}

TBitmapResult ReadHeader(const std::uint8_t* data, std::size_t size, THeader& h) {
  // 18 bytes cover the signature, the pixel offset and the header's own size, all read before the
  // full header length is checked.
  if (size < FileHeaderSize + 4) return Fail("too short for a bitmap");
  if (data[0] != 'B' || data[1] != 'M') return Fail("not a bitmap (no BM signature)");
  h.PixelOffset = Get32(data + 10);
  const std::uint32_t headerSize = Get32(data + 14);
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
    return Fail("unsupported bitmap header of " + std::to_string(headerSize) + " bytes");
  if (FileHeaderSize + headerSize > size) return Fail("truncated bitmap header");
  const std::uint8_t* info = data + FileHeaderSize;
  h.Width = static_cast<std::int32_t>(Get32(info + 4));
  const std::int32_t rawHeight = static_cast<std::int32_t>(Get32(info + 8));
  if (Get16(info + 12) != 1) return Fail("bitmap has more than one plane");
  h.BitCount = Get16(info + 14);
  h.Compression = Get32(info + 16);
  h.Colors = Get32(info + 32);
  // INT32_MIN is refused because it has no positive counterpart to negate into.
  if (h.Width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return Fail("bitmap has no pixels");
  h.TopDown = rawHeight < 0;
  h.Height = h.TopDown ? -rawHeight : rawHeight;
  // Multiplied in 64 bits. Both limits count: 8192x8192 is just allowed, while 16384x16384 passes
  // the side limit but has too many pixels.
  if (h.Width > MaxSide || h.Height > MaxSide || static_cast<std::int64_t>(h.Width) * h.Height > MaxPixels)
    return Fail("bitmap of " + std::to_string(h.Width) + "x" + std::to_string(h.Height) + " is too large");
  if (h.Compression == BiRle8 || h.Compression == BiRle4)
    return Fail("run-length compressed bitmaps are not supported");
  if (h.Compression != BiRgb && h.Compression != BiBitfields)
    return Fail("bitmap compression " + std::to_string(h.Compression) + " is not supported");
  switch (h.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return Fail(std::to_string(h.BitCount) + " bits per pixel are not supported");
  }
  h.PaletteOffset = FileHeaderSize + headerSize;
  return ReadMasks(data, size, headerSize, h);
}

// The palette as surface pixels.
TBitmapResult ReadPalette(const std::uint8_t* data, std::size_t size, const THeader& h, const TSurface& target,
                          std::vector<std::uint16_t>& palette) {
  const std::uint32_t full = 1u << h.BitCount;
  // Zero means a full palette, and a larger count is cut to what the depth can index: 4 bits never
  // give more than 16 entries. A shorter palette stays short, so DecodeIndexed must check each
  // index.
  const std::uint32_t count = (h.Colors == 0 || h.Colors > full) ? full : h.Colors;
  if (h.PaletteOffset + static_cast<std::size_t>(count) * 4 > size) return Fail("truncated palette");
  palette.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data + h.PaletteOffset + 4 * i;
    palette[i] = target.ColorOf(0, e[2], e[1], e[0]);
  }
  return {true, {}};
}

// The leftmost pixel sits in the highest bits of a byte: at 4 bits, x = 0 shifts by 4 and x = 1 by
// 0.
TBitmapResult DecodeIndexed(const std::uint8_t* row, std::int32_t width, std::uint32_t bits,
                            const std::vector<std::uint16_t>& palette, std::uint16_t* out) {
  const std::uint32_t perByte = 8 / bits, mask = (1u << bits) - 1;
  for (std::int32_t x = 0; x < width; ++x) {
    const std::uint32_t shift = 8 - bits * (x % perByte + 1);
    const std::uint32_t index = (row[x / perByte] >> shift) & mask;
    if (index >= palette.size()) return Fail("palette index " + std::to_string(index) + " out of range");
    out[x] = palette[index];
  }
  return {true, {}};
}

void DecodeMasked(const std::uint8_t* row, std::int32_t width, std::uint32_t bits, const TChannel (&ch)[3],
                  const TSurface& target, std::uint16_t* out) {
  const std::size_t step = bits / 8;
  for (std::int32_t x = 0; x < width; ++x) {
    const std::uint8_t* p = row + step * x;
    const std::uint32_t v = bits == 16 ? Get16(p) : Get32(p);
    out[x] = target.ColorOf(0, ch[0].Expand(v), ch[1].Expand(v), ch[2].Expand(v));
  }
}

void DecodeRgb24(const std::uint8_t* row, std::int32_t width, const TSurface& target, std::uint16_t* out) {
  for (std::int32_t x = 0; x < width; ++x) out[x] = target.ColorOf(0, row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

}  // namespace

// Decodes into a separate picture, so a failure at any point, even a bad index in the last row,
// leaves surface as it was.
TBitmapResult DecodeBitmap(const std::uint8_t* data, std::size_t size, TSurface& surface) {
  // A null pointer counts as empty input, which ReadHeader refuses before reading a byte.
  if (data == nullptr) size = 0;
  THeader h;
  if (auto r = ReadHeader(data, size, h); !r.Ok) return r;
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, stored in 12 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(h.Width) * h.BitCount + 31) / 32) * 4;
  // The offset is compared with size first, since size - PixelOffset would otherwise wrap round.
  if (h.PixelOffset < h.PaletteOffset || h.PixelOffset > size ||
      stride * static_cast<std::uint64_t>(h.Height) > size - h.PixelOffset)
    return Fail("truncated pixel data");
  TSurface picture(h.Width, h.Height, surface.Format());
  std::vector<std::uint16_t> palette;
  TChannel channels[3];
  if (h.BitCount <= 8) {
    if (auto r = ReadPalette(data, size, h, picture, palette); !r.Ok) return r;
  } else if (h.BitCount != 24) {
    for (int i = 0; i < 3; ++i)
      if (!MakeChannel(h.Masks[i], h.BitCount, channels[i])) return Fail("bad colour mask");
  }
  for (std::int32_t y = 0; y < h.Height; ++y) {
    // Bottom-up files store the last row first: with height 3, y = 0 reads file row 2.
    const std::int32_t fileRow = h.TopDown ? y : h.Height - 1 - y;
    const std::uint8_t* row = data + h.PixelOffset + stride * static_cast<std::uint64_t>(fileRow);
    std::uint16_t* out = picture.Row(y);
    if (h.BitCount <= 8) {
      if (auto r = DecodeIndexed(row, h.Width, h.BitCount, palette, out); !r.Ok) return r;
    } else if (h.BitCount == 24) {
      DecodeRgb24(row, h.Width, picture, out);
    } else {
      DecodeMasked(row, h.Width, h.BitCount, channels, picture, out);
    }
  }
  // The target keeps its colour key; only size and pixels change.
  surface.Create(h.Width, h.Height, surface.Format());
  surface.Pixels().swap(picture.Pixels());
  return {true, {}};
}

TBitmapResult LoadBitmap(TSurface& surface, const std::string& path) {
  TBytes bytes;
  try {
    bytes = ReadWholeFile(path, MaxBitmapFileSize);
  } catch (const EInOutError& e) {
    return Fail(e.what());
  }
  TBitmapResult r = DecodeBitmap(bytes.data(), bytes.size(), surface);
  // Decoding errors do not know the file, so the path is added here; read errors already name it.
  if (!r.Ok) r.Error = path + ": " + r.Error;
  return r;
}

// Returns no bytes for an empty surface, which SaveBitmap reports as an error.
std::vector<std::uint8_t> EncodeBitmap(const TSurface& surface) {
  std::vector<std::uint8_t> out;
  const std::int32_t w = surface.Width(), h = surface.Height();
  if (w <= 0 || h <= 0) return out;
  // Rounds the row up to a multiple of 4: 3 pixels take 6 bytes, stored as 8.
  const std::uint32_t stride = static_cast<std::uint32_t>((w * 2 + 3) & ~3);
  const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + 12;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, InfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));  // bottom-up
  Put16(out, 1);
  Put16(out, 16);
  Put32(out, BiBitfields);
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0xF800);
  Put32(out, 0x07E0);
  Put32(out, 0x001F);
  const bool is555 = surface.Format() == TPixelFormat::Rgb555;
  // The positive height in the header promises bottom-up rows, so the last one is written first.
  for (std::int32_t y = h - 1; y >= 0; --y) {
    const std::uint16_t* row = surface.Row(y);
    for (std::int32_t x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      // 5-5-5 widens its green to six bits, the top bit replicated.
      if (is555) p = ((p & 0x7FE0) << 1) | ((p & 0x0200) >> 4) | (p & 0x001F);
      Put16(out, p);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 2; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

TBitmapResult SaveBitmap(const TSurface& surface, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeBitmap(surface);
  if (bytes.empty()) return Fail(path + ": the surface is empty");
  std::string error;
  if (!WriteFileAtomic(path, bytes, error)) return Fail(error);
  return {true, {}};
}

}  // namespace tabi
