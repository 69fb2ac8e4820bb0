// The BMP codec: every depth and orientation in, 5-6-5 out, damaged files refused.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

#include "platform/surface.h"

namespace tabi {
namespace {

// Builds small BMP files byte by byte and checks the decoder and encoder against them. A fixture
// chooses depth, row order, header size and masks, and MakeBmp turns it into bytes. The expected
// colour of a pixel comes from the same IndexAt and PaletteColour that filled the file, so picture
// and expectation stay in step. The damage tests start from such a file and change bytes at fixed
// offsets, so they depend on the layout MakeBmp writes. The last tests save and load through the
// disk, in a directory of their own.
struct TRgb {
  std::uint8_t R, G, B;
};

// Channel values that survive 5, 6 and 8 bits alike, so one expectation fits every depth.
constexpr std::uint8_t Levels[] = {0x00, 0x42, 0x84, 0xFF};

// Red and green together spell out i in base 4, so indexes 0 to 15 all give different colours and
// a wrong index shows up as a wrong pixel. Index 6 gives red 0x84, green 0x42 and blue 0xFF. From
// 16 on the colours repeat.
TRgb PaletteColour(int i) { return TRgb{Levels[i % 4], Levels[(i / 4) % 4], Levels[(i * 7 + 1) % 4]}; }

constexpr int W = 5, H = 3;  // odd width: every depth needs row padding
// With 5 x 3 pixels the indexes run from 0 to 14 without wrapping, except at 1 bit, where they
// alternate between 0 and 1.
int IndexAt(int x, int y, int bits) { return (x + y * W) % (bits == 1 ? 2 : 16); }

struct TFixture {
  const char* Name;
  std::uint16_t Bits;
  bool TopDown;
  std::uint32_t HeaderSize;  // 40, 56, 108 or 124
  bool Bitfields;
};

// Writes the low bytes of v, lowest first, as BMP fields are stored: 0x1234 in two bytes becomes
// 34 12. The buffer grows with zeros when the field lies past its end, which lets the corruption
// test write into a file it has already cut short.
void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
  if (b.size() < at + bytes) b.resize(at + bytes);
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Keeps the top bits of an 8-bit channel and moves them under the mask. For 0x84 and mask 0x07E0
// the shift is 5 and the width 6, so 0x84 >> 2 = 0x21 lands as 0x420. The mask must be one
// unbroken run of 1 to 8 bits, or the shifts go out of range.
std::uint32_t Masked(std::uint32_t v8, std::uint32_t mask) {
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  return ((v8 >> (8 - bits)) << shift) & mask;
}

// Builds the W x H test picture as a BMP file of the fixture's kind.
std::vector<std::uint8_t> MakeBmp(const TFixture& f, std::uint32_t colorsUsed = 0) {
  std::uint32_t masks[3] = {0, 0, 0};
  if (f.Bits == 16) {
    masks[0] = f.Bitfields ? 0xF800 : 0x7C00;
    masks[1] = f.Bitfields ? 0x07E0 : 0x03E0;
    masks[2] = 0x1F;
  } else if (f.Bits == 32) {
    // Unusual masks prove they are honoured.
    masks[0] = f.Bitfields ? 0xFF000000 : 0xFF0000;
    masks[1] = f.Bitfields ? 0xFF0000 : 0xFF00;
    masks[2] = f.Bitfields ? 0xFF00 : 0xFF;
  }
  // A colorsUsed of 0 stands for the full palette of the depth, so 4 bits give 16 entries. The
  // header field further down still gets the raw 0.
  const std::uint32_t colors = f.Bits <= 8 ? (colorsUsed ? colorsUsed : (1u << f.Bits)) : 0;
  // A 40-byte header has no room for masks, so they follow it as 12 extra bytes; the longer
  // headers contain them.
  const std::uint32_t masksAfter = (f.Bitfields && f.HeaderSize == 40) ? 12 : 0;
  const std::uint32_t offset = 14 + f.HeaderSize + masksAfter + colors * 4;
  // Rows are rounded up to whole 4-byte units: at 24 bits, 5 pixels take 15 bytes and the stride
  // is 16; at 8 bits it is 8.
  const std::uint32_t stride = ((W * f.Bits + 31) / 32) * 4;
  std::vector<std::uint8_t> b(offset + stride * H, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  Put(b, 10, offset, 4);
  Put(b, 14, f.HeaderSize, 4);
  Put(b, 18, W, 4);
  // A negative height marks rows stored from the top down; -3 is written as its 32-bit two's
  // complement.
  Put(b, 22, static_cast<std::uint32_t>(f.TopDown ? -H : H), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, f.Bits, 2);
  Put(b, 30, f.Bitfields ? 3 : 0, 4);
  Put(b, 46, colorsUsed, 4);
  // Byte 54 is right for every header size, since it is both the end of a 40-byte header and the
  // place of the masks inside a longer one.
  if (f.Bitfields)
    for (int i = 0; i < 3; ++i) Put(b, 54 + 4 * i, masks[i], 4);
  for (std::uint32_t i = 0; i < colors; ++i) {
    const TRgb c = PaletteColour(static_cast<int>(i));
    const std::size_t at = 14 + f.HeaderSize + masksAfter + 4 * i;
    // Palette entries are stored blue, green, red; the fourth byte keeps the zero it was created
    // with.
    b[at] = c.B;
    b[at + 1] = c.G;
    b[at + 2] = c.R;
  }
  for (int y = 0; y < H; ++y) {
    // Bottom-up files hold the last picture row first, so with H = 3 row 0 goes to the third
    // stored row.
    const std::size_t row = offset + stride * (f.TopDown ? y : H - 1 - y);
    for (int x = 0; x < W; ++x) {
      const int index = IndexAt(x, y, f.Bits);
      const TRgb c = PaletteColour(index);
      if (f.Bits < 8) {
        // The leftmost pixel takes the highest bits of its byte. At 4 bits x = 0 shifts by 4 and x
        // = 1 by 0; at 1 bit x = 0 shifts by 7 and x = 4 by 3.
        const int shift = 8 - f.Bits * (x % (8 / f.Bits) + 1);
        // Several pixels share a byte, so each is added with OR to the zeros the buffer began
        // with; a plain assignment would wipe its neighbours.
        b[row + x * f.Bits / 8] |= static_cast<std::uint8_t>(index << shift);
      } else if (f.Bits == 8) {
        b[row + x] = static_cast<std::uint8_t>(index);
      } else if (f.Bits == 24) {
        b[row + 3 * x] = c.B;
        b[row + 3 * x + 1] = c.G;
        b[row + 3 * x + 2] = c.R;
      } else {
        const std::uint32_t v = Masked(c.R, masks[0]) | Masked(c.G, masks[1]) | Masked(c.B, masks[2]);
        Put(b, row + x * f.Bits / 8, v, f.Bits / 8);
      }
    }
  }
  return b;
}

// Each depth appears in both row orders, and 16 and 32 bits both with and without masks. The
// corruption test cycles through this table too, so a new row is covered there as well.
const TFixture Fixtures[] = {
    {"1bit-bottom-up", 1, false, 40, false},        {"1bit-top-down-v5", 1, true, 124, false},
    {"4bit-top-down", 4, true, 40, false},          {"4bit-bottom-up-v4", 4, false, 108, false},
    {"8bit-bottom-up-v5", 8, false, 124, false},    {"8bit-top-down", 8, true, 40, false},
    {"16bit-555-top-down", 16, true, 40, false},    {"16bit-555-bottom-up", 16, false, 40, false},
    {"16bit-565-bottom-up", 16, false, 40, true},   {"16bit-565-top-down-v4", 16, true, 108, true},
    {"24bit-bottom-up", 24, false, 40, false},      {"24bit-top-down-v3", 24, true, 56, false},
    {"32bit-bottom-up", 32, false, 40, false},      {"32bit-masks-top-down-v5", 32, true, 124, true},
    {"32bit-masks-bottom-up", 32, false, 40, true},
};

TEST(Bitmap, DecodesEveryDepthAndOrientationIntoBothFormats) {
  for (const TFixture& f : Fixtures) {
    const std::vector<std::uint8_t> bytes = MakeBmp(f);
    for (const TPixelFormat format : {TPixelFormat::Rgb565, TPixelFormat::Rgb555}) {
      // Starting at 1 x 1 proves that decoding resizes the surface while its pixel format stays.
      TSurface s(1, 1, format);
      s.SetColorKey(0x1234);
      const TBitmapResult r = DecodeBitmap(bytes.data(), bytes.size(), s);
      ASSERT_TRUE(r.Ok) << f.Name << ": " << r.Error;
      ASSERT_EQ(s.Width(), W) << f.Name;
      ASSERT_EQ(s.Height(), H) << f.Name;
      EXPECT_EQ(s.Format(), format);
      EXPECT_EQ(s.ColorKey(), 0x1234) << "the colour key survives loading";
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const TRgb c = PaletteColour(IndexAt(x, y, f.Bits));
          // The surface converts the expected colour itself, so the same line holds for 5-6-5 and
          // 5-5-5.
          EXPECT_EQ(s.ReadPixel(x, y), s.ColorOf(0, c.R, c.G, c.B)) << f.Name << " at " << x << "," << y;
        }
    }
  }
}

TEST(Bitmap, WideningFillsLowBits) {
  // A 5-5-5 white pixel is white in 5-6-5, not 0xFFDF.
  TFixture f{"white", 16, false, 40, false};
  std::vector<std::uint8_t> b = MakeBmp(f);
  // One byte is enough for the offset here: 14 + 40 = 54, with no palette and no masks.
  const std::size_t offset = b[10];
  for (std::size_t i = offset; i < b.size(); ++i) b[i] = 0xFF;
  TSurface s;
  ASSERT_TRUE(DecodeBitmap(b.data(), b.size(), s).Ok);
  EXPECT_EQ(s.ReadPixel(0, 0), 0xFFFF);
}

TEST(Bitmap, EncodeDecodeKeepsEvery565Value) {
  // 256 x 256 is 65536 pixels, exactly one for each 16-bit value, so the cast below never wraps.
  TSurface s(256, 256);
  for (std::size_t i = 0; i < s.Pixels().size(); ++i) s.Pixels()[i] = static_cast<std::uint16_t>(i);
  const std::vector<std::uint8_t> bytes = EncodeBitmap(s);
  // 66 is 14 + 40 + 12, the two headers and the masks, and it covers the fixed offsets read below.
  ASSERT_GE(bytes.size(), 66u);
  EXPECT_EQ(bytes[28], 16);  // bits per pixel
  EXPECT_EQ(bytes[30], 3);   // bit fields
  EXPECT_EQ(bytes[54] | bytes[55] << 8, 0xF800);
  TSurface back;
  ASSERT_TRUE(DecodeBitmap(bytes.data(), bytes.size(), back).Ok);
  EXPECT_EQ(back.Pixels(), s.Pixels());
}

TEST(Bitmap, Encodes555SurfacesAs565) {
  TSurface s(3, 1, TPixelFormat::Rgb555);  // odd width: the rows are padded
  s.WritePixel(0, 0, 0x7FFF);
  s.WritePixel(1, 0, 0x03E0);
  s.WritePixel(2, 0, 0x7C1F);
  const std::vector<std::uint8_t> bytes = EncodeBitmap(s);
  TSurface back;
  ASSERT_TRUE(DecodeBitmap(bytes.data(), bytes.size(), back).Ok);
  EXPECT_EQ(back.ReadPixel(0, 0), 0xFFFF);
  // Full green has 5 bits set in the source and must have all 6 set in the file, not 0x07C0.
  EXPECT_EQ(back.ReadPixel(1, 0), 0x07E0);
  EXPECT_EQ(back.ReadPixel(2, 0), 0xF81F);
  EXPECT_TRUE(EncodeBitmap(TSurface()).empty());
}

// One way to spoil a healthy file, with a piece of text the resulting error must contain.
struct TDamage {
  const char* Name;
  std::function<void(std::vector<std::uint8_t>&)> Apply;
  const char* ErrorHas;
};

TEST(Bitmap, DamagedFilesAreClearErrors) {
  const TFixture f8{"8", 8, false, 40, false};
  // The healthy file is 1102 bytes: 54 of headers, 1024 of palette and 24 of pixels. Cutting it to
  // 30 bytes therefore ends inside the header, and cutting it to 60 leaves 6 bytes of palette.
  const TDamage cases[] = {
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "signature"},
      {"empty", [](auto& b) { b.clear(); }, "short"},
      {"truncated pixels", [](auto& b) { b.pop_back(); }, "truncated"},
      {"truncated header", [](auto& b) { b.resize(30); }, "truncated"},
      {"truncated palette", [](auto& b) { b.resize(60); }, "truncated"},
      {"height lies", [](auto& b) { Put(b, 22, 40, 4); }, "truncated"},
      {"offset past the end", [](auto& b) { Put(b, 10, 0xFFFFFFF0u, 4); }, "truncated"},
      {"absurd size",
       [](auto& b) {
         // The product of the sides, 10^10, does not fit in 32 bits, and the size has to be
         // refused as too large rather than as truncated.
         Put(b, 18, 100000, 4);
         Put(b, 22, 100000, 4);
       },
       "too large"},
      {"zero width", [](auto& b) { Put(b, 18, 0, 4); }, "no pixels"},
      {"most negative height", [](auto& b) { Put(b, 22, 0x80000000u, 4); }, "no pixels"},
      {"run-length", [](auto& b) { Put(b, 30, 1, 4); }, "run-length"},
      {"jpeg inside", [](auto& b) { Put(b, 30, 4, 4); }, "compression"},
      {"odd depth", [](auto& b) { Put(b, 28, 7, 2); }, "bits per pixel"},
      {"two planes", [](auto& b) { Put(b, 26, 2, 2); }, "plane"},
      {"core header", [](auto& b) { Put(b, 14, 12, 4); }, "header"},
      {"bit fields on 8 bits", [](auto& b) { Put(b, 30, 3, 4); }, "masks"},
  };
  for (const TDamage& c : cases) {
    std::vector<std::uint8_t> b = MakeBmp(f8);
    c.Apply(b);
    TSurface s(2, 2);
    // The fill gives the surface known contents, so a decoder that resizes or writes before it has
    // checked the file is caught below.
    s.Fill(TRect{0, 0, 2, 2}, 77);
    const TBitmapResult r = DecodeBitmap(b.data(), b.size(), s);
    EXPECT_FALSE(r.Ok) << c.Name;
    EXPECT_NE(r.Error.find(c.ErrorHas), std::string::npos) << c.Name << ": " << r.Error;
    EXPECT_EQ(s.Width(), 2) << c.Name << ": a failed load leaves the surface alone";
    EXPECT_EQ(s.ReadPixel(1, 1), 77) << c.Name;
  }
}

TEST(Bitmap, PaletteIndexOutOfRangeAndBadMasks) {
  // Three colours used but the pixels reach index 15.
  std::vector<std::uint8_t> b = MakeBmp(TFixture{"4", 4, false, 40, false}, 3);
  TSurface s;
  TBitmapResult r = DecodeBitmap(b.data(), b.size(), s);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("palette index"), std::string::npos) << r.Error;

  b = MakeBmp(TFixture{"565", 16, false, 40, true});
  // Only the red mask at byte 54 is replaced; green and blue stay valid, so the error can come
  // from nothing else.
  Put(b, 54, 0xF00F, 4);  // red mask with a hole
  r = DecodeBitmap(b.data(), b.size(), s);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("mask"), std::string::npos) << r.Error;
  // This mask is unbroken but covers bits 16 to 20, all above a 16-bit pixel, so it tests the
  // range and not the hole.
  Put(b, 54, 0x1F0000, 4);  // wider than the pixel
  EXPECT_FALSE(DecodeBitmap(b.data(), b.size(), s).Ok);
}

TEST(Bitmap, RandomCorruptionNeverCrashes) {
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced. The 6000
  // rounds give each of the 15 fixtures 400 turns.
  std::mt19937 rng(1234);
  int decoded = 0;
  for (int round = 0; round < 6000; ++round) {
    const TFixture& f = Fixtures[round % std::size(Fixtures)];
    std::vector<std::uint8_t> b = MakeBmp(f);
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 4) {
        case 0: b[rng() % b.size()] = static_cast<std::uint8_t>(rng()); break;
        // Edits aimed at the first 70 bytes hit the headers often; spread evenly they would mostly
        // land in the palette of an 8-bit file.
        case 1: b[rng() % std::min<std::size_t>(b.size(), 70)] = static_cast<std::uint8_t>(rng()); break;
        case 2: b.resize(rng() % (b.size() + 1)); break;
        // Overwrites four bytes at once at offsets 2, 6 and so on up to 50, which include the
        // pixel offset, header size, width, height and compression.
        default: Put(b, 2 + 4 * (rng() % 13), static_cast<std::uint32_t>(rng()), 4); break;
      }
      // An empty buffer would make the next edit take a remainder by zero.
      if (b.empty()) b.push_back('B');
    }
    // An exact-size copy, so a read past the end is caught under the address sanitizer.
    std::vector<std::uint8_t> exact(b.begin(), b.end());
    TSurface s;
    const TBitmapResult r = DecodeBitmap(exact.data(), exact.size(), s);
    if (r.Ok) {
      ++decoded;
      EXPECT_GT(s.Width() * s.Height(), 0);
    } else {
      EXPECT_FALSE(r.Error.empty());
    }
  }
  // Without this count a decoder that refused every file would pass.
  EXPECT_GT(decoded, 0) << "some corruptions only touch pixels and still decode";
}

class BitmapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // One directory a test: ctest runs the tests of this fixture side by side.
    dir_ = std::filesystem::path(TABI_BINARY_DIR) / "bmp_test_files" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted run may have left, since the tests count the files in the
    // directory.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(BitmapFiles, SaveReplacesAtomicallyAndLoadsBack) {
  TSurface s(7, 2);
  s.Fill(TRect{0, 0, 7, 2}, 0xF800);
  // One different pixel in the last corner shows a picture loaded upside down or mirrored, which a
  // plain fill would hide.
  s.WritePixel(6, 1, 0x001F);
  const std::string path = (dir_ / "snap0.bmp").string();
  { std::ofstream(path) << "old contents"; }
  ASSERT_TRUE(SaveBitmap(s, path).Ok);
  // Nothing but the picture: no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
  TSurface back;
  const TBitmapResult r = LoadBitmap(back, path);
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(back.Pixels(), s.Pixels());
}

TEST_F(BitmapFiles, FailuresNameTheFileAndLeaveNothingBehind) {
  TSurface s(2, 2);
  const std::string missingDir = (dir_ / "no" / "such.bmp").string();
  TBitmapResult r = SaveBitmap(s, missingDir);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("such.bmp"), std::string::npos);
  EXPECT_FALSE(SaveBitmap(TSurface(), (dir_ / "empty.bmp").string()).Ok);
  // Checked before broken.bmp is written below; it covers both failed saves, the missing directory
  // and the empty surface.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));

  r = LoadBitmap(s, (dir_ / "absent.bmp").string());
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("absent.bmp"), std::string::npos);
  // The contents start with the right two letters but are only 13 bytes, fewer than the 14 of a
  // file header, so here the file opens and the decoding fails.
  const std::string broken = (dir_ / "broken.bmp").string();
  { std::ofstream(broken) << "BM not really"; }
  r = LoadBitmap(s, broken);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find("broken.bmp"), std::string::npos);
}

}  // namespace
}  // namespace tabi
