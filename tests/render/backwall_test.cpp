// The backwall: every mode, the directories, missing and odd-sized pictures.
#include "render/backwall.h"

#include <filesystem>
#include <fstream>

#include "content/settings_file.h"
#include "fixture.h"

namespace tabi {
namespace {

using test::Code;

// A 24-bit BMP of one colour (red, green, blue 8 bits each).
void WriteBmp(const std::string& path, std::int32_t w, std::int32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // BMP rows are padded to a multiple of four bytes: two pixels take 6 bytes and become 8, while
  // 100 pixels take exactly 300. The 54 bytes in front are the 14-byte file header and the 40-byte
  // info header.
  const std::int32_t stride = (w * 3 + 3) / 4 * 4, size = 54 + stride * h;
  // Starting from zeros covers the row padding and the header fields not set below, among them
  // compression, where 0 means uncompressed.
  std::vector<std::uint8_t> f(static_cast<std::size_t>(size), 0);
  // Header numbers are little-endian, so the lowest byte goes first whatever the host's own order.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  f[0] = 'B', f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  f[26] = 1, f[28] = 24;
  put32(34, static_cast<std::uint32_t>(stride * h));
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      // A positive height stores the bottom row first, which makes no difference here because
      // every pixel has the same colour.
      const std::size_t at = 54 + static_cast<std::size_t>(y * stride + 3 * x);
      f[at] = b, f[at + 1] = g, f[at + 2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), size);
}

// Gives each test a directory tree of its own and a source pointing into it. A test sets the
// settings, session and picture files it needs, calls Choose, then reads the wall surface.
struct Backwall : test::TGraphicsFixture {
  std::filesystem::path Root;
  TSettings Settings;
  TSession Session;
  TRandom Random;
  TBackwallSource Source;
  std::uint16_t Red = 0, Green = 0;
  Backwall() {
    Root = std::filesystem::path(TABI_BINARY_DIR) / "test-backwall" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Pictures left by an earlier run would spoil the tests that rely on a file being missing.
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root / "wall" / "mytheme");
    std::filesystem::create_directories(Root / "walls");
    // The directory carries its own trailing slash, as the paths expected below show.
    Source.ThemeDir = Root.string() + "/";
    Source.ThemeFileName = "mytheme.bt2";
    Source.BackColorPixel = 0x1234;
    Settings.WallDir = (Root / "walls").string();
    // The surface supplies the expected values, so the tests need not know its pixel format.
    Red = G.WallSurface.ColorOf(0, 255, 0, 0);
    Green = G.WallSurface.ColorOf(0, 0, 255, 0);
  }
  std::string Wall(const char* dir, std::int32_t n) const {
    return (Root / dir / ("wall" + std::to_string(n) + ".bmp")).string();
  }
  void Choose() { ChooseBackwall(G, Settings, Session, Source, Random); }
  bool Plain() const {
    for (std::uint16_t p : G.WallSurface.Pixels())
      if (p != Source.BackColorPixel) return false;
    return true;
  }
  // Whether the codec reads a file at all: the tests below then fail plainly.
  bool CanLoad() {
    WriteBmp((Root / "probe.bmp").string(), 2, 2, 1, 2, 3);
    TSurface s;
    return LoadBitmap(s, (Root / "probe.bmp").string()).Ok;
  }
};

TEST_F(Backwall, DirectoryOfTheThemeOrTheSetting) {
  // At -1 the directory comes from the theme: its file name without the extension, under wall/ in
  // the theme's directory.
  Settings.Wall = -1;
  EXPECT_EQ(BackwallDirectory(Settings, Source), Root.string() + "/wall/mytheme");
  Settings.Wall = 3;
  EXPECT_EQ(BackwallDirectory(Settings, Source), Settings.WallDir);
}

// A game directory moved elsewhere keeps the backwall its block.ini names.
TEST_F(Backwall, AMovedGameDirectoryKeepsItsPictures) {
  ASSERT_TRUE(CanLoad()) << "the BMP codec read no picture";
  std::filesystem::create_directories(Root / "game" / "wall" / "mine");
  WriteBmp((Root / "game" / "wall" / "mine" / "wall1.bmp").string(), 192, 224, 255, 0, 0);
  const std::string before = (Root / "game").string() + "/";
  Settings = DefaultSettings(before);
  Settings.BackWall = 2, Settings.Wall = 0, Settings.WallDir = before + "wall/mine";
  ASSERT_TRUE(WriteSettings(PortableGameDirs(before), Settings));
  Source.ThemeDir = before;
  Choose();
  // A copy is needed because the same surface is cleared and drawn again after the move.
  const std::vector<std::uint16_t> picture(G.WallSurface.Pixels().begin(), G.WallSurface.Pixels().end());
  ASSERT_EQ(G.WallSurface.ReadPixel(5, 5), Red);

  std::filesystem::rename(Root / "game", Root / "moved");
  const std::string after = (Root / "moved").string() + "/";
  // Starting again from defaults means the directory "mine" can only come back through the
  // settings file read next.
  Settings = DefaultSettings(after);
  ReadSettings(PortableGameDirs(after), Settings, true);
  Source.ThemeDir = after;
  // Clearing keeps the first picture from passing as the second.
  G.WallSurface.Fill(TRect{0, 0, 192, 224}, 0);
  Choose();
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), G.WallSurface.Pixels().begin()));
}

TEST_F(Backwall, NoneFillsWithTheBackgroundColour) {
  Settings.BackWall = 0;
  Choose();
  EXPECT_TRUE(Plain());
  EXPECT_EQ(G.WallSurface.Width(), 192);
  EXPECT_EQ(G.WallSurface.Height(), 224);
}

TEST_F(Backwall, TileModeRepeatsTheStageStrip) {
  Settings.BackWall = 1;
  for (std::int32_t stage : {0, 1, 14, 15}) {
    Session.Stage = stage;
    Choose();
    // Two stages share a strip 16 rows high: stages 0 and 1 start at row 56, stages 14 and 15 at
    // 56 + 16 * 7 = 168.
    const std::int32_t y0 = 56 + 16 * (stage / 2);
    // Fourteen repeats of 16 rows fill the height of 224, so these are the first, a middle and the
    // last.
    for (std::int32_t j : {0, 7, 13}) {
      EXPECT_EQ(G.WallSurface.ReadPixel(5, 16 * j + 3), Code(5, y0 + 3)) << stage;
      EXPECT_EQ(G.WallSurface.ReadPixel(191, 16 * j + 15), Code(191, y0 + 15)) << stage;
    }
  }
  EXPECT_EQ(G.WallSurface.ReadPixel(0, 0), Code(0, 168));  // stages 15 and 16 use the strip at 168
}

TEST_F(Backwall, MissingFilesGivePlainColour) {
  // Modes 2 and 17 ask for pictures 1 and 16, 18 for the stage's picture and 19 for a random one.
  for (std::int32_t mode : {2, 17, 18, 19}) {
    G.WallSurface.Fill(TRect{0, 0, 192, 224}, 0);
    Settings.BackWall = mode;
    Session.Stage = 11;
    Choose();
    EXPECT_TRUE(Plain()) << mode;
  }
  // An unknown mode leaves the picture as it is.
  G.WallSurface.Fill(TRect{0, 0, 192, 224}, 0x4321);
  Settings.BackWall = 20;
  Choose();
  EXPECT_EQ(G.WallSurface.ReadPixel(10, 10), 0x4321);
}

TEST_F(Backwall, DamagedFileGivesPlainColour) {
  // The signature is right but no valid header follows, so the file opens and decoding fails.
  std::ofstream(Wall("walls", 1), std::ios::binary) << "BM not a picture";
  Settings.BackWall = 2;
  Choose();
  EXPECT_TRUE(Plain());
}

TEST_F(Backwall, NumberedSyncAndRandomPictures) {
  ASSERT_TRUE(CanLoad()) << "the BMP codec read no picture";
  WriteBmp(Wall("walls", 5), 192, 224, 255, 0, 0);
  WriteBmp(Wall("wall/mytheme", 12), 192, 224, 0, 255, 0);
  Settings.BackWall = 6;  // "No.5"
  Choose();
  EXPECT_EQ(G.WallSurface.ReadPixel(100, 100), Red);
  Settings.Wall = -1;  // "Sync Theme", "Sync Stage" on stage 12
  Settings.BackWall = 18;
  // Stages count from 0, so stage 11 takes wall12.bmp.
  Session.Stage = 11;
  Choose();
  EXPECT_EQ(G.WallSurface.ReadPixel(191, 223), Green);
  Settings.Wall = 0;
  Settings.BackWall = 19;  // only picture 5 exists there
  // Several draws, each on a cleared surface, show that the random choice keeps to pictures that
  // exist.
  for (std::int32_t i = 0; i < 5; ++i) {
    G.WallSurface.Fill(TRect{0, 0, 192, 224}, 0);
    Choose();
    EXPECT_EQ(G.WallSurface.ReadPixel(0, 0), Red);
  }
}

TEST_F(Backwall, OtherSizesSitAtTheTopLeft) {
  ASSERT_TRUE(CanLoad()) << "the BMP codec read no picture";
  WriteBmp(Wall("walls", 1), 100, 50, 255, 0, 0);
  WriteBmp(Wall("walls", 2), 300, 300, 0, 255, 0);
  Settings.BackWall = 2;
  Choose();
  // This is the last pixel inside the 100x50 picture; the next two checks lie just right of it and
  // just below it.
  EXPECT_EQ(G.WallSurface.ReadPixel(99, 49), Red);
  EXPECT_EQ(G.WallSurface.ReadPixel(100, 10), Source.BackColorPixel);
  EXPECT_EQ(G.WallSurface.ReadPixel(10, 50), Source.BackColorPixel);
  Settings.BackWall = 3;
  Choose();
  // The larger picture is cut to the wall, whose size stays the same.
  EXPECT_EQ(G.WallSurface.Width(), 192);
  EXPECT_EQ(G.WallSurface.ReadPixel(191, 223), Green);
}

}  // namespace
}  // namespace tabi
