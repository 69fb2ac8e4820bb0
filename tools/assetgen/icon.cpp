// The desktop icon and a small PNG writer for it.
#include "icon.h"

#include "content/icon_recipe.h"

namespace tabi::assetgen {

// Pieces are pasted in table order, so a later one covers an earlier one where they overlap.
// Reordering IconPieces changes the picture.
TImage MakeIcon(const TImage& blockSheet, const TImage& effectSheet) {
  TImage icon(IconSize, IconSize, NearBlack);
  for (const TIconPiece& piece : IconPieces) {
    const TImage& sheet = piece.Sheet == TIconSheet::Block ? blockSheet : effectSheet;
    // A keyed piece leaves the icon's pixels showing wherever its crop holds the key colour; an
    // unkeyed one overwrites its whole box.
    icon.Blit(sheet.Crop(Box(piece.Left, piece.Top, piece.Width, piece.Height)), piece.X, piece.Y, piece.Keyed);
  }
  return icon;
}

// Dividing the target position by n gives each source pixel n columns and n rows: with n = 4, x =
// 4..7 all read source column 1.
TImage ScaleUp(const TImage& img, std::int32_t n) {
  TImage out(img.Width() * n, img.Height() * n);
  for (std::int32_t y = 0; y < out.Height(); ++y)
    for (std::int32_t x = 0; x < out.Width(); ++x) out.Set(x, y, img.At(x / n, y / n));
  return out;
}

// Integer division picks one source pixel per target pixel and blends nothing, so the edges stay
// hard. From 32 to 24, x = 0, 1, 2, 3 read columns 0, 1, 2, 4 and column 3 is dropped; from 32 to
// 48, x = 0, 1, 2 read 0, 0, 1.
TImage ScaleTo(const TImage& img, std::int32_t size) {
  TImage out(size, size);
  for (std::int32_t y = 0; y < size; ++y)
    for (std::int32_t x = 0; x < size; ++x) out.Set(x, y, img.At(x * img.Width() / size, y * img.Height() / size));
  return out;
}

namespace {

// Low byte first, as Windows formats want it; the PNG side needs Put32, which writes the high byte
// first.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// BITMAPINFOHEADER (twice the height: the colours, then the all-clear AND
// mask), bottom-up BGRA rows, then the mask's rows of whole 32-bit words.
std::vector<std::uint8_t> IconBitmap(const TImage& img) {
  const auto w = static_cast<std::uint32_t>(img.Width()), h = static_cast<std::uint32_t>(img.Height());
  std::vector<std::uint8_t> out;
  PutLe(out, 40, 4);
  PutLe(out, w, 4);
  PutLe(out, 2 * h, 4);
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  // Six zero fields complete the 40 bytes announced above: 16 written so far plus 24. The first of
  // them, compression, must be 0 for plain pixels.
  for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);
  for (std::int32_t y = img.Height() - 1; y >= 0; --y)
    for (std::int32_t x = 0; x < img.Width(); ++x) {
      const TColor c = img.At(x, y);
      out.push_back(static_cast<std::uint8_t>(Blue(c)));
      out.push_back(static_cast<std::uint8_t>(Green(c)));
      out.push_back(static_cast<std::uint8_t>(Red(c)));
      // Full alpha makes the pixel opaque, key-coloured ones included.
      out.push_back(255);
    }
  // Mask rows hold one bit a pixel, padded to 32 bits: a width of 24 takes 4 bytes a row, 48 takes
  // 8. A 16 x 16 picture comes to 40 + 1024 + 64 = 1128 bytes.
  out.resize(out.size() + ((w + 31) / 32) * 4 * h, 0);
  return out;
}

// Bit by bit, without a table. The inversions at both ends cancel between calls, so passing an
// earlier result as crc continues that checksum.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body. The type must
// have at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  // An index, not a pointer, since the inserts below may move the buffer.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TImage& img) {
  // The raw rows, each behind filter byte 0.
  std::vector<std::uint8_t> raw;
  for (std::int32_t y = 0; y < img.Height(); ++y) {
    raw.push_back(0);
    for (std::int32_t x = 0; x < img.Width(); ++x) {
      const TColor c = img.At(x, y);
      raw.push_back(static_cast<std::uint8_t>(Red(c)));
      raw.push_back(static_cast<std::uint8_t>(Green(c)));
      raw.push_back(static_cast<std::uint8_t>(Blue(c)));
    }
  }
  // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // The checksum runs over the raw rows with their filter bytes, not over the block headers added
  // below.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // The test for at == 0 lets empty input still produce one final block of length 0. A 256 x 256
  // picture has 256 * 769 = 196864 raw bytes: three full blocks and one of 259.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, then its complement; a decoder rejects the block if the two
    // disagree.
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (last) break;
  }
  Put32(z, (b << 16) | a);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(img.Width()));
  Put32(header, static_cast<std::uint32_t>(img.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

// The bitmaps are built first because each directory entry states the size and file position of
// its data.
std::vector<std::uint8_t> EncodeIco(const std::vector<TImage>& pictures) {
  std::vector<std::vector<std::uint8_t>> bitmaps;
  for (const TImage& p : pictures) bitmaps.push_back(IconBitmap(p));
  std::vector<std::uint8_t> out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);  // an icon
  PutLe(out, static_cast<std::uint32_t>(pictures.size()), 2);
  // Data begins after the 6-byte header and 16 bytes an entry: with seven pictures the first
  // offset is 118, and if that bitmap takes 1128 bytes the second is 1246.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto size = static_cast<std::uint32_t>(pictures[i].Width());
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));  // 0 stands for 256
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
    out.push_back(0);
    out.push_back(0);
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, static_cast<std::uint32_t>(bitmaps[i].size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<std::uint32_t>(bitmaps[i].size());
  }
  // Same order as the entries, with nothing in between, or the offsets would point at the wrong
  // picture.
  for (const auto& b : bitmaps) out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace tabi::assetgen
