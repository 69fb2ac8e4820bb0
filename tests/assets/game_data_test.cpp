// The generated game data: sheets hold a picture in every rectangle the game
// cuts, waves and music are well-formed, and every build writes the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "sheetlayout/sheet_layout.h"
#include "bundled_themes.h"
#include "platform/surface.h"

namespace tabi::assetgen {

using namespace tabi::sheets;
namespace {

namespace fs = std::filesystem;

const fs::path GameDir = TABI_GAME_DIR;

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before they index.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as BMP and WAVE store numbers: the bytes 36 00 in hex give 54. None of these
// readers checks the range; the caller must.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
// Big-endian, for MIDI chunk lengths: the bytes 00 00 01 02 give 258.
std::uint32_t B32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The generator writes uncompressed 24-bit bottom-up BMP; pixels as 0xRRGGBB.
struct TPicture {
  std::int32_t Width = 0, Height = 0;
  // Row by row from the top, whatever the order in the file; empty when the picture could not be
  // read.
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(std::int32_t x, std::int32_t y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// A bad file is reported as a non-fatal failure, since a fatal check cannot be used in a function
// that returns a value. The picture then has no pixels, so callers compare its size before calling
// At.
TPicture ReadPicture(const fs::path& path) {
  const std::vector<std::uint8_t> b = ReadAll(path);
  TPicture p;
  // 54 bytes are the 14-byte file header and the 40-byte info header. Offset 28 holds the bits per
  // pixel and offset 30 the compression, where 0 means none.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || U16(b, 28) != 24 || U32(b, 30) != 0) {
    ADD_FAILURE() << path << " is not a 24-bit BMP";
    return p;
  }
  p.Width = static_cast<std::int32_t>(U32(b, 18));
  p.Height = static_cast<std::int32_t>(U32(b, 22));
  // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3)
  // & ~3 = 16.
  const std::size_t stride = (static_cast<std::size_t>(p.Width) * 3 + 3) & ~std::size_t{3};
  const std::size_t offset = U32(b, 10);
  // Checked once here, so the loops below can read each pixel without a test of their own.
  if (b.size() < offset + stride * p.Height) {
    ADD_FAILURE() << path << " is cut short";
    return {};
  }
  p.Pixels.resize(static_cast<std::size_t>(p.Width) * p.Height);
  for (std::int32_t y = 0; y < p.Height; ++y)
    for (std::int32_t x = 0; x < p.Width; ++x) {
      // The bottom row is stored first: in a picture 240 high, y = 0 reads stored row 239. Each
      // pixel is stored blue, green, red.
      const std::size_t at = offset + stride * (p.Height - 1 - y) + 3 * static_cast<std::size_t>(x);
      p.Pixels[static_cast<std::size_t>(y) * p.Width + x] = b[at + 2] << 16 | b[at + 1] << 8 | b[at];
    }
  return p;
}

// Right and Bottom are exclusive, so areas that only touch, one ending at 16 and the next starting
// at 16, do not overlap.
bool Overlap(const TArea& a, const TArea& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(GameData, EverySheetRectangleLiesInsideItsSheetAndHoldsAPicture) {
  for (const TSheetInfo& info : Sheets) {
    SCOPED_TRACE(info.FileName);
    const TPicture sheet = ReadPicture(GameDir / "data" / info.FileName);
    // Fatal, because the pixel reads below rely on the sheet having the size the layout states.
    ASSERT_EQ(sheet.Width, info.Width);
    ASSERT_EQ(sheet.Height, info.Height);
    // The font sheet's top-left pixel keys four sheets, the effect sheet's its own.
    const std::uint32_t key = 0;
    if (info.Id == TSheetId::Font || info.Id == TSheetId::Effect) {
      EXPECT_EQ(sheet.At(0, 0), key);
    }
    const std::vector<TNamedArea> areas = NamedAreas(info.Id);
    for (const TNamedArea& n : areas) {
      SCOPED_TRACE(n.Name);
      const TArea a = n.Area;
      // Right and Bottom may equal the sheet's size. An area without width or height is refused,
      // since it has no pixel to look at.
      ASSERT_TRUE(a.Left >= 0 && a.Top >= 0 && a.Right <= info.Width && a.Bottom <= info.Height && a.Width() > 0 &&
                  a.Height() > 0);
      bool drawn = false;
      // Both loops stop at the first pixel that is not the key colour; one is enough.
      for (std::int32_t y = a.Top; y < a.Bottom && !drawn; ++y)
        for (std::int32_t x = a.Left; x < a.Right && !drawn; ++x) drawn = sheet.At(x, y) != key;
      EXPECT_TRUE(drawn) << "nothing but key colour";
    }
    // Starting j after i compares each pair once and no area with itself.
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_FALSE(Overlap(areas[i].Area, areas[j].Area)) << areas[i].Name << " overlaps " << areas[j].Name;
  }
}

TEST(GameData, TheBlendingMaskPixelStaysBlack) {
  const TPicture effect = ReadPicture(GameDir / "data" / "150eff.bmp");
  // Also stops the test when the file could not be read, as that picture has width 0 and no pixel
  // to ask for.
  ASSERT_EQ(effect.Width, 256);
  EXPECT_EQ(effect.At(MaskPixelX, MaskPixelY), 0u) << "the blending mask pixel stays black";
}

// Two readers are set against each other: the game's LoadBitmap and the plain byte reader above.
TEST(GameData, TheGamesLoaderSeesTheSamePicturesAtSixteenBits) {
  for (const TSheetInfo& info : Sheets) {
    SCOPED_TRACE(info.FileName);
    const fs::path path = GameDir / "data" / info.FileName;
    TSurface surface;
    const TBitmapResult loaded = LoadBitmap(surface, path.string());
    ASSERT_TRUE(loaded.Ok) << loaded.Error;
    ASSERT_EQ(surface.Width(), info.Width);
    ASSERT_EQ(surface.Height(), info.Height);
    const TPicture picture = ReadPicture(path);
    for (std::int32_t y = 0; y < info.Height; ++y)
      for (std::int32_t x = 0; x < info.Width; ++x) {
        const std::uint32_t c = picture.At(x, y);
        // The surface converts the colour itself, so the test does not depend on how it lays out
        // its 16 bits.
        const std::uint16_t expected = surface.ColorOf(0, c >> 16 & 255, c >> 8 & 255, c & 255);
        ASSERT_EQ(surface.ReadPixel(x, y), expected) << x << "," << y;
        // A dark colour can become black when low bits are dropped, as 7 >> 3 is 0, and would then
        // be taken for the key.
        ASSERT_EQ(expected == 0, c == 0) << x << "," << y << ": only the key is black at 16 bits";
      }
  }
}

TEST(GameData, WavesAreShortSixteenBitMonoPcm) {
  for (const char* name : WaveFiles) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> b = ReadAll(GameDir / "data" / name);
    // 44 bytes hold the 12-byte RIFF header, a 24-byte format chunk and the 8-byte head of the
    // data chunk.
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    // The RIFF size leaves out its own field and the four letters before it, 8 bytes together.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    std::uint32_t rate = 0, channels = 0, bits = 0, format = 0;
    std::size_t dataAt = 0, dataSize = 0;
    // Walks the chunks by their sizes, so extra chunks and another order are accepted.
    for (std::size_t at = 12; at + 8 <= b.size();) {
      const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                           b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
      const std::size_t size = U32(b, at + 4);
      if (id == "fmt ")
        format = U16(b, at + 8), channels = U16(b, at + 10), rate = U32(b, at + 12), bits = U16(b, at + 22);
      if (id == "data") dataAt = at + 8, dataSize = size;
      // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
      at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1u);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(bits, 16u);
    EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
    ASSERT_GT(dataSize, 0u);
    // The size is the file's own claim, so it is held against the real length before the samples
    // are read.
    ASSERT_LE(dataAt + dataSize, b.size());
    // Two bytes a sample on one channel: 22050 bytes at a rate of 22050 last 0.5 seconds, which
    // already fails the limit below.
    const double seconds = dataSize / 2.0 / rate;
    EXPECT_LT(seconds, std::string(name) == "hansyav.wav" ? 0.1 : 0.5);
    int peak = 0;
    for (std::size_t i = 0; i + 1 < dataSize; i += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, dataAt + i)))));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipping";
  }
}

// A Standard MIDI File: header, then tracks that each end with their end-of-track event.
void ExpectMidi(const fs::path& path) {
  SCOPED_TRACE(path.string());
  const std::vector<std::uint8_t> b = ReadAll(path);
  // A fatal check leaves only this function, so the caller goes on to its next file.
  ASSERT_GE(b.size(), 14u);
  ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
  const std::uint32_t tracks = b[10] << 8 | b[11];
  std::size_t at = 14, seen = 0, notes = 0;
  while (at + 8 <= b.size()) {
    ASSERT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4),
              "MTrk");
    const std::size_t size = B32(b, at + 4);
    ASSERT_LE(at + 8 + size, b.size());
    // Keeps the two reads of the track's last bytes from reaching back before its data.
    ASSERT_GE(size, 3u);
    EXPECT_EQ(b[at + 8 + size - 3], 0xFF);
    EXPECT_EQ(b[at + 8 + size - 2], 0x2F);
    // Tries every offset for a note-on byte with a velocity above 0 and does not decode events, so
    // the count is rough; it only serves the lower bound at the end.
    for (std::size_t i = at + 8; i + 2 < at + 8 + size; ++i) notes += (b[i] & 0xF0) == 0x90 && b[i + 2] > 0;
    at += 8 + size;
    ++seen;
  }
  // The last track must end exactly at the end of the file, with no stray bytes after it.
  EXPECT_EQ(at, b.size());
  EXPECT_EQ(seen, tracks);
  EXPECT_GT(notes, 8u);
}

// The themes the build bundles; others an author added are not the generator's.
std::set<std::string> BundledThemes() {
  const auto themes = tabi::test::BundledThemes();
  return {themes.begin(), themes.end()};
}

TEST(GameData, EveryThemeHasItsBackwallsAndMusic) {
  for (const char* name : MenuTracks) ExpectMidi(GameDir / "midi" / (std::string(name) + ".mid"));
  const std::set<std::string> themes = BundledThemes();
  EXPECT_TRUE(themes.count("2424v03")) << "the default backwall directory";
  for (const std::string& theme : themes) {
    SCOPED_TRACE(theme);
    // Backwalls and tracks share one count, so every wallN.bmp has a gameN.mid beside it.
    for (int n = 1; n <= WallPictures; ++n) {
      const TPicture wall = ReadPicture(GameDir / "wall" / theme / ("wall" + std::to_string(n) + ".bmp"));
      EXPECT_EQ(wall.Width, WallWidth);
      EXPECT_EQ(wall.Height, WallHeight);
      ExpectMidi(GameDir / "midi" / theme / ("game" + std::to_string(n) + ".mid"));
    }
  }
}

TEST(GameData, TheGeneratorWritesTheSameBytesEveryTime) {
  const fs::path out = fs::path(TABI_BINARY_DIR) / "assetgen-again";
  // Files left by an earlier run would be compared and counted as if they were new.
  fs::remove_all(out);
  const std::set<std::string> themes = BundledThemes();
  std::string list;
  // Joined with semicolons and none in front: two themes a and b give "a;b".
  for (const std::string& t : themes) list += (list.empty() ? "" : ";") + t;
  const std::string command = std::string("\"") + TABI_BINARY_DIR + "/tools/assetgen/assetgen\" --assets \"" +
                              TABI_SOURCE_DIR + "/assets\" --out \"" + out.string() + "\" --themes \"" + list + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(entry.path(), out);
    // A file absent from the game directory reads as empty, so it differs from any generated file
    // that has content.
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(GameDir / rel)) << rel;
  }
  // The loop sees only files that were written, so the count is what catches a missing one. Each
  // theme adds a backwall and a track per number: two themes with 16 numbers would add 64.
  EXPECT_EQ(files, 5 + WaveFiles.size() + MenuTracks.size() + themes.size() * 2 * WallPictures);
  fs::remove_all(out);
}

}  // namespace
}  // namespace tabi::assetgen
