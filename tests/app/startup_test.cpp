// Start-up and shut-down on the null platform: the data-file check, a missing
// full-screen mode, the settings written back whatever happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/form.h"
#include "app/startup.h"
#include "platform/null/null_platform.h"
#include "scoped_variable.h"
#include "text_file.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// The null platform with a display that lacks some full-screen modes.
class TModesMissing final : public platform::TPlatform {
 public:
  // Both mode setters only resize the screen buffer, so a test reads the mode that was chosen back
  // from ScreenBuffer().Width().
  class TDisplayLacking final : public platform::TDisplay {
   public:
    // Width and height pairs the display denies; while it is empty, every 16-bit mode is on offer.
    std::set<std::pair<std::int32_t, std::int32_t>> Missing;
    bool HasDisplayMode(std::int32_t w, std::int32_t h, std::int32_t bits) override {
      // With {320, 240} in Missing, 320x240 at 16 bits is refused and 640x480 at 16 bits is
      // granted; any other depth is refused whatever the size.
      return bits == 16 && !Missing.contains({w, h});
    }
    void SetFullScreenMode(std::int32_t w, std::int32_t h) override { ResizeScreen(w, h); }
    void SetWindowedMode(std::int32_t w, std::int32_t h) override { ResizeScreen(w, h); }
    bool IsWindowed() const override { return false; }
    void Present() override {}
  };
  TDisplayLacking Lacking;
  // Everything but the display is borrowed from here, so messages, the termination flag and the
  // cursor state are read from its system.
  platform::TNullPlatform Null;
  platform::TDisplay& Display() override { return Lacking; }
  platform::TInput& Input() override { return Null.Input(); }
  platform::TSystem& System() override { return Null.System(); }
  platform::TTextService& Text() override { return Null.Text(); }
  platform::TMixer& Mixer() override { return Null.Mixer(); }
  platform::TMusicPlayer& Music() override { return Null.Music(); }
  const std::vector<std::string>& Messages() { return Null.NullSystem().Messages(); }
};

using test::Slurp;

struct Startup : ::testing::Test {
  fs::path dir;
  // The order of these members matters: the game is built on the platform and the form on the
  // game, and they are destroyed in reverse.
  TModesMissing platform;
  TGame game{platform};
  TForm form{game};
  void SetUp() override {
    // Named after the running test, so no two tests of this fixture share a directory.
    dir = fs::path(TABI_BINARY_DIR) / "test-runs" /
          (std::string("startup-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers must go first: an old block.ini would feed this start, and the copy below fails on
    // files that already exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(TABI_GAME_DIR) / "data", dir / "data", fs::copy_options::recursive);
    game.Dirs = PortableGameDirs(dir.string() + "/");
  }
  // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
  // the statement, so the file is complete before the game reads it.
  void WriteIni(const std::string& text) { std::ofstream(dir / "block.ini", std::ios::binary) << text; }
  // FormDestroy runs after a failed start too, so the tests can look at block.ini whatever
  // DDDD1Init returned.
  bool Start() {
    FormCreate(game);
    const bool ok = DDDD1Init(game, form);
    FormDestroy(game, form);
    return ok;
  }
};

TEST_F(Startup, TwoMissingDataFilesGiveOneMessageAndACompleteBlockIni) {
  fs::remove(dir / "data" / "150eff.bmp");
  fs::remove(dir / "data" / "1up.wav");
  WriteIni("[Control]\r\nSlider=77\r\n");
  EXPECT_FALSE(Start());
  // Fatal, because the next lines index the first message.
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_NE(platform.Messages()[0].find("必要なBMP、Waveファイルが見つかりません。"), std::string::npos);
  EXPECT_NE(platform.Messages()[0].find("The game's pictures and sounds (BMP, Wave) are missing."), std::string::npos);
  EXPECT_TRUE(platform.System().Terminated());
  // Every key of the writing order (NameEntry and Check are the name entry's own).
  const std::string ini = Slurp(dir / "block.ini");
  // Slider=77 shows that the value read from the short file survives. Keys that end in "=" are
  // checked for presence only, the others with their value.
  for (const char* key : {"Slider=77", "BallSpeed=200", "RefrectionType=", "Keyboard=", "Quality=", "WallDir=",
                          "CreateVideoMemory=", "WindowMode=", "VGA=0",
                          "ScanLine=", "EnableSE=", "MIDIDir=", "SEFormat=", "ShowFPS=", "CursorColor=", "FrameRoop=16",
                          "ShowTime=", "DirectSSTP=", "Port=9801"}) {
    EXPECT_NE(ini.find(key), std::string::npos) << key;
  }
}

TEST_F(Startup, WithoutThe320ModeTheFirstStartUses640) {
  platform.Lacking.Missing = {{320, 240}};
  WriteIni("[Graphic]\r\nVGA=0\r\n");
  EXPECT_TRUE(Start());
  // Falling back from 320x240 to 640 is silent and the start succeeds, unlike the missing 800x600
  // mode in the next test.
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(game.Startup.ActiveResolution, 1);
  EXPECT_EQ(platform.Display().ScreenBuffer().Width(), 640);
  EXPECT_EQ(game.SceneState.Scene, SceneTitle);
}

TEST_F(Startup, MissingFullScreenModeEndsTheStartAndSavesVga1) {
  platform.Lacking.Missing = {{800, 600}};
  WriteIni("[Graphic]\r\nVGA=2\r\n");
  EXPECT_FALSE(Start());
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_NE(platform.Messages()[0].find("フルスクリーン：800x600 ハイカラー(16bit) モードは利用できません。"),
            std::string::npos);
  EXPECT_NE(platform.Messages()[0].find("the 800x600 high colour (16-bit) mode is not available"), std::string::npos);
  // The file asked for VGA=2; the refused mode is not saved again, so the next start reads 1.
  EXPECT_NE(Slurp(dir / "block.ini").find("VGA=1"), std::string::npos);
}

TEST_F(Startup, BothMessagesInOneStartTheFileFirst) {
  fs::remove(dir / "data" / "backv.wav");
  platform.Lacking.Missing = {{1024, 768}};
  WriteIni("[Graphic]\r\nVGA=3\r\n");
  EXPECT_FALSE(Start());
  // The missing wave must not cut the start short before the display mode is tried, or the second
  // message would be absent.
  ASSERT_EQ(platform.Messages().size(), 2u);
  EXPECT_NE(platform.Messages()[0].find("Wave"), std::string::npos);
  EXPECT_NE(platform.Messages()[1].find("1024x768"), std::string::npos);
}

TEST_F(Startup, ACompleteStartOpensTheTitleWithItsMusicAndHidesTheCursor) {
  // The steps of Start() are spelled out here because the scene and the cursor have to be looked
  // at before FormDestroy.
  FormCreate(game);
  ASSERT_TRUE(DDDD1Init(game, form));
  EXPECT_EQ(game.SceneState.Scene, SceneTitle);
  EXPECT_EQ(game.Input.PointerX, 160);
  EXPECT_EQ(game.Input.PointerY, 120);
  EXPECT_FALSE(platform.Null.NullSystem().CursorReleased());
  EXPECT_TRUE(game.Startup.DisplayReady);
  // SetUp copies only the data directory, so these four are made by the start itself.
  for (const char* sub : {"stage", "record", "midi", "wall"}) EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
  FormDestroy(game, form);
  EXPECT_TRUE(platform.Null.NullSystem().CursorReleased());
  EXPECT_TRUE(fs::exists(dir / "block.ini"));
}

// The Language key of block.ini, or the system's language when it names none.
TEST_F(Startup, TheLanguageKeyOrTheSystemsLanguage) {
  const struct {
    const char* Ini;
    const char* Locale;
    TLanguage Want;
    bool FromSystem;
  } cases[] = {
      {"[Other]\r\nLanguage=en\r\n", "ja_JP.UTF-8", TLanguage::English, false},
      {"[Other]\r\nLanguage=ja\r\n", "C", TLanguage::Japanese, false},
      {"[Other]\r\nLanguage=\r\n", "ja_JP.UTF-8", TLanguage::Japanese, true},
      {"[Control]\r\nSlider=50\r\n", "en_US.UTF-8", TLanguage::English, true},
  };
  for (const auto& c : cases) {
    // Rows without a usable Language key depend on the system's locale and are skipped where that
    // does not choose the language; the first two rows run everywhere.
    if (c.FromSystem && !test::LocaleChoosesLanguage) continue;
    // LC_ALL outranks the other locale variables, so the LANG of the machine running the test has
    // no say.
    const test::TScopedVariable all("LC_ALL", c.Locale);
    // Opening the stream truncates the file, so nothing the previous pass saved is left to decide
    // the language.
    WriteIni(c.Ini);
    // Begins with the opposite language, so a start that leaves the field untouched fails: a row
    // that wants English begins as Japanese.
    game.Startup.Language = c.Want == TLanguage::English ? TLanguage::Japanese : TLanguage::English;
    EXPECT_TRUE(Start()) << c.Ini;
    EXPECT_EQ(game.Startup.Language, c.Want) << c.Ini << " " << c.Locale;
  }
}

}  // namespace
}  // namespace tabi
