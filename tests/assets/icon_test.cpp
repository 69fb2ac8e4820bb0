// The window's icon and the desktop icons are one picture: the game draws from
// its loaded sheets what the generator wrote as PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "render/game_icon.h"
#include "render/graphics.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// Compares a 32 by 32 icon drawn from the loaded sheets, pixel by pixel, with a PNG from the build
// directory. PngRows walks the file's chunks, using Be32 for their big-endian numbers, joins the
// IDAT data and copies the stored blocks out of it, so no inflater is needed. What remains are
// rows that each start with a filter byte. The test packs their RGB bytes into 16 bits and
// compares them with the surface.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The RGB rows of one of our own PNG files (stored deflate blocks, filter 0).
std::vector<std::uint8_t> PngRows(const fs::path& path, std::uint32_t& width, std::uint32_t& height) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> z;
  for (std::size_t at = 8; at + 8 <= b.size();) {
    const std::uint32_t length = Be32(b, at);
    const std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           b.begin() + static_cast<std::ptrdiff_t>(at + 8));
    if (type == "IHDR") width = Be32(b, at + 8), height = Be32(b, at + 12);
    if (type == "IDAT")
      z.insert(z.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 8),
               b.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    // Length counts the data alone; the other 12 bytes are the length field, the type and the CRC,
    // which is not checked.
    at += 12 + length;
  }
  std::vector<std::uint8_t> raw;
  // Byte 2 is just past the zlib header. A stored block opens with five bytes: the flags, its
  // length and the length's complement.
  for (std::size_t at = 2; at + 5 <= z.size();) {
    const bool last = z[at] & 1;
    // Deflate lengths are little-endian, unlike the chunk lengths: 0x20 0x0C is 3104, the size of
    // 32 rows of 97 bytes.
    const std::size_t n = z[at + 1] | z[at + 2] << 8;
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
               z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
    at += 5 + n;
    if (last) break;
  }
  return raw;
}

TEST(GameIcon, TheWindowIconIsTheDesktopIcon) {
  const fs::path png = fs::path(TABI_BINARY_DIR) / "icons" / "tabiwaru-32.png";
  if (!fs::exists(png)) GTEST_SKIP() << "no desktop icons built";
  TGraphics g;
  std::string error;
  ASSERT_TRUE(LoadSheets(g, std::string(TABI_GAME_DIR) + "/", error)) << error;
  const TSurface icon = DrawGameIcon(g);
  std::uint32_t width = 0, height = 0;
  const std::vector<std::uint8_t> raw = PngRows(png, width, height);
  ASSERT_EQ(width, 32u);
  ASSERT_EQ(height, 32u);
  ASSERT_EQ(raw.size(), 32u * (1 + 32 * 3));
  for (std::int32_t y = 0; y < 32; ++y)
    for (std::int32_t x = 0; x < 32; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 97 + 1 + static_cast<std::size_t>(x) * 3;
      // Packs 8-bit channels as 5-6-5 by dropping low bits: (255, 128, 0) becomes 31, 32, 0, which
      // is 0xFC00.
      const auto want = static_cast<std::uint16_t>((raw[at] >> 3) << 11 | (raw[at + 1] >> 2) << 5 | raw[at + 2] >> 3);
      ASSERT_EQ(icon.ReadPixel(x, y), want) << x << "," << y;
    }
}

}  // namespace
}  // namespace tabi
