// block.ini: our ini reader and writer, and Settings read and written in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <filesystem>

#include "content/language.h"
#include "content/settings_file.h"
#include "fixtures.h"
#include "platform/text_encoding.h"

namespace tabi {
namespace {

using testing::TTempDir;

TIniFile Ini(const std::string& text) { return TIniFile::Parse(TBytes(text.begin(), text.end())); }
std::string Text(const TIniFile& ini) {
  const TBytes b = ini.Serialize();
  return std::string(b.begin(), b.end());
}

TEST(IniFile, ReadsValuesAsTheyStand) {
  const TIniFile ini =
      Ini("[Control]\nSlider = 120 \r\nkeyboard=1\nBad=12x\n[Other]\r\nChipFont=\x82\x6c\x82\x72 Gothic\n");
  EXPECT_EQ(ini.ReadInteger("control", "SLIDER", 0), 120);
  EXPECT_TRUE(ini.ReadBool("Control", "Keyboard", false));
  EXPECT_EQ(ini.ReadInteger("Control", "Bad", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Control", "Missing", 8), 8);
  EXPECT_EQ(ini.ReadString("Other", "ChipFont", ""), "\x82\x6c\x82\x72 Gothic");
  EXPECT_EQ(ini.ReadInteger("Other", "Slider", 5), 5);          // keys belong to their section
  EXPECT_EQ(Ini("[A]\rk=1\rj=2").ReadInteger("A", "j", 0), 2);  // a lone CR ends a line too
  // Every kind of line end, mixed, blank lines among them; the last line without one.
  EXPECT_EQ(Text(Ini("a\rb\r\nc\nd\r\r\n\n\re\rf")), "a\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\ne\r\nf\r\n");
  EXPECT_EQ(ParseIniInteger("-2147483648"), std::optional<std::int32_t>(-2147483648));
  EXPECT_EQ(ParseIniInteger("2147483648"), std::nullopt);
  EXPECT_EQ(ParseIniInteger("-"), std::nullopt);
}

TEST(IniFile, WritingKeepsUnknownLinesAndTheirOrder) {
  TIniFile ini = Ini("; mine\n[Audio]\nZed=1\nVolume=3\n\n[Mine]\nkeep=me\n");
  ini.WriteInteger("Audio", "Volume", 5);
  ini.WriteInteger("Audio", "Pan", 2);
  ini.WriteString("Game", "NameEntry", "ABC");
  // A new section's next key, a line added above it, then the section again.
  ini.WriteInteger("Game", "Check", 1);
  ini.WriteInteger("Audio", "BGM", 0);
  ini.WriteInteger("game", "Unlock", 3);
  EXPECT_EQ(Text(ini),
            "; mine\r\n[Audio]\r\nZed=1\r\nVolume=5\r\nPan=2\r\nBGM=0\r\n\r\n[Mine]\r\nkeep=me\r\n\r\n"
            "[Game]\r\nNameEntry=ABC\r\nCheck=1\r\nUnlock=3\r\n");
  EXPECT_EQ(ini.ReadString("Mine", "keep", ""), "me");
  EXPECT_EQ(ini.ReadInteger("Game", "Check", 0), 1);
}

const char* const DefaultFile =
    "[Control]\r\nSlider=50\r\nBallSpeed=200\r\nFriction=75\r\nRefrectionType=1\r\nKeyboard=0\r\n\r\n"
    "[Graphic]\r\nQuality=2\r\nBackWall=2\r\nWallDir=wall/2424v03\r\nWall=0\r\nStretch=1\r\n"
    "CreateVideoMemory=0\r\nWindowMode=0\r\nVGA=0\r\nScanLine=0\r\n\r\n"
    "[Audio]\r\nEnableSE=1\r\nVolume=5\r\nPan=2\r\nBGM=0\r\nMIDIDir=midi/2424v03\r\n"
    "MIDI=0\r\nSEFormat=0\r\nMusicVolume=100\r\n\r\n"
    "[Other]\r\nShowFPS=0\r\nRed=0\r\nGreen=0\r\nBlue=0\r\nChipHelp=1\r\nAssist=1\r\nCursorColor=0\r\n"
    "FrameRoop=16\r\nShowTime=0\r\nLanguage=\r\n\r\n[SSTP]\r\nDirectSSTP=1\r\nPort=9801\r\n";

class SettingsFile : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.Path(); }
  std::string FileText() const {
    const TBytes b = ReadWholeFile(SettingsFilePath(Dir()), MaxSettingsFileSize);
    return std::string(b.begin(), b.end());
  }
  void Store(const std::string& text) { testing::WriteFile(SettingsFilePath(Dir()), TBytes(text.begin(), text.end())); }
  // Follows the order of a start: defaults, then the file over them, then the clamps. The order
  // matters, since keys missing from the file keep what the defaults put in, and clamping earlier
  // would miss the values read.
  TSettings Start(bool has320x240 = true) {
    TSettings s = DefaultSettings(Dir());
    ReadSettings(PortableGameDirs(Dir()), s, has320x240);
    ClampSettings(s);
    return s;
  }
  std::string Expected(const std::string& text) const {
    std::string out = text;
    const std::string dir = Dir().substr(0, Dir().size() - 1);
    for (std::size_t at; (at = out.find("DIR")) != std::string::npos;) out.replace(at, 3, dir);
    return out;
  }
  TTempDir dir_;
};

TEST_F(SettingsFile, WithoutAFileEveryDefaultIsWrittenInTheWritingOrder) {
  const TSettings s = Start();
  EXPECT_EQ(s.WallDir, Dir() + "wall/2424v03");
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  EXPECT_EQ(FileText(), Expected(DefaultFile));
}

TEST_F(SettingsFile, StartUpClampsFourValuesOnly) {
  // Quality=3 lets DrawNum come from the file; with Quality=1, for example, it would be set to 15
  // and the 500 would be lost.
  Store(
      "[Control]\nSlider=1000\nFriction=0\nBallSpeed=10\n[Other]\nFrameRoop=4\nCursorColor=9\n"
      "[Audio]\nChannel=40\nVolume=77\n[Graphic]\nVGA=12\nQuality=3\nDrawNum=500\n");
  const TSettings s = Start();
  EXPECT_EQ(s.Slider, 300);
  EXPECT_EQ(s.Friction, 5);
  EXPECT_EQ(s.BallSpeed, 50);
  EXPECT_EQ(s.FrameRoop, 8);
  EXPECT_EQ(s.Volume, 77);
  // Table indexes stay as read and are brought into range where they are used.
  EXPECT_EQ(s.CursorColor, 9);
  EXPECT_EQ(ClampedCursorColor(s), 2);
  EXPECT_EQ(ClampedChannel(s), 8);
  EXPECT_EQ(ClampedVGA(s), 3);
  EXPECT_EQ(ClampedDrawNum(s), 191);
}

// Quality 1 overrides what the file says: Shadow=0 becomes true and DrawNum=40 becomes 15. Writing
// must not put such derived values into the file, or the player's own choice would be gone when
// Quality 3 is set again.
TEST_F(SettingsFile, QualityDecidesTheFourGraphicKeys) {
  const std::string custom = "VisualEffect=0\nShadow=0\nAfterBroken=1\nDrawNum=40\n";
  Store("[Graphic]\nQuality=1\n" + custom);
  TSettings s = Start();
  EXPECT_FALSE(s.VisualEffect);
  EXPECT_TRUE(s.Shadow);
  EXPECT_EQ(s.AfterBroken, 3);
  EXPECT_EQ(s.DrawNum, 15);
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  EXPECT_NE(FileText().find("DrawNum=40"), std::string::npos);  // kept for Quality 3

  Store("[Graphic]\nQuality=3\n");
  s = Start();
  EXPECT_TRUE(s.VisualEffect && s.Shadow);
  EXPECT_EQ(s.AfterBroken, 3);
  EXPECT_EQ(s.DrawNum, 15);

  // Level 4 is treated like 3 here and takes DrawNum from the file.
  Store("[Graphic]\nQuality=4\n" + custom);
  s = Start();
  EXPECT_EQ(s.DrawNum, 40);
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  TSettings zero = s;
  zero.Quality = 0;
  DeriveQuality(zero);
  EXPECT_FALSE(zero.Shadow);
  EXPECT_EQ(zero.DrawNum, 0);
}

TEST_F(SettingsFile, KeysNeverWrittenSurviveAndVgaNeedsTheSmallMode) {
  Store("[Audio]\nChannel=4\nPriority=0\n[Graphic]\nVGA=0\nCreateVideoMemory=1\n[Game]\nNameEntry=ZZ\nCheck=3\n");
  // Start runs inside the loop, so each pass reads what the pass before wrote; a key that a write
  // dropped or changed would show after three rounds.
  for (int run = 0; run < 3; ++run) ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), Start()));
  // Without the 320x240 mode VGA=0 cannot stay and becomes 1.
  const TSettings s = Start(false);
  EXPECT_EQ(s.Channel, 4);
  EXPECT_FALSE(s.Priority);
  EXPECT_EQ(s.VGA, 1);
  EXPECT_TRUE(s.CreateVideoMemory);
  EXPECT_EQ(s.NameEntry, "ZZ      ");
  EXPECT_EQ(s.Check, 3);
}

// The window's size goes into the file once the player gives the window one
// (the default file above has none); a damaged or half size counts as none
// and is left in the file as it stands.
TEST_F(SettingsFile, TheWindowSizeComesBackOnlyWhole) {
  TSettings s = Start();
  s.WindowWidth = 1000;
  s.WindowHeight = 700;
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  EXPECT_NE(FileText().find("ScanLine=0\r\nWindowWidth=1000\r\nWindowHeight=700\r\n"), std::string::npos) << FileText();
  s = Start();
  EXPECT_EQ(s.WindowWidth, 1000);
  EXPECT_EQ(s.WindowHeight, 700);

  // Width and height are valid only as a pair of positive 32-bit numbers. One missing, zero,
  // negative, non-numeric or too large value sets both to 0, even when the other is good.
  const struct {
    const char* Keys;
    std::int32_t Width, Height;
  } cases[] = {
      {"WindowWidth=1280\nWindowHeight= 960 \n", 1280, 960}, {"WindowWidth=-640\nWindowHeight=480\n", 0, 0},
      {"WindowWidth=640\nWindowHeight=0\n", 0, 0},           {"WindowWidth=abc\nWindowHeight=480\n", 0, 0},
      {"WindowWidth=99999999999\nWindowHeight=480\n", 0, 0}, {"WindowWidth=700\n", 0, 0},
  };
  for (const auto& c : cases) {
    Store(std::string("[Graphic]\n") + c.Keys);
    s = Start();
    EXPECT_EQ(s.WindowWidth, c.Width) << c.Keys;
    EXPECT_EQ(s.WindowHeight, c.Height) << c.Keys;
    ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
    // Takes the first of the two lines as it was stored, so a write that tidied or removed a bad
    // value such as abc would fail here.
    const std::string first = std::string(c.Keys).substr(0, std::string(c.Keys).find('\n'));
    EXPECT_NE(FileText().find(first), std::string::npos) << c.Keys << " lost from\n" << FileText();
  }
}

// Whole-number scaling is the player's own key: read, kept, never written by the game.
TEST_F(SettingsFile, IntegerScaleIsReadAndKept) {
  EXPECT_FALSE(Start().IntegerScale);
  Store("[Graphic]\nIntegerScale=1\n");
  TSettings s = Start();
  EXPECT_TRUE(s.IntegerScale);
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  EXPECT_TRUE(Start().IntegerScale);
}

TEST_F(SettingsFile, NameEntryCountsCheckUpTo25) {
  TSettings s = Start();
  s.NameEntry = "PLAYER01";
  s.Check = 24;
  // The first save raises Check from 24 to 25 in the settings passed in, and the second leaves it
  // there.
  ASSERT_TRUE(SaveNameEntry(PortableGameDirs(Dir()), s));
  ASSERT_TRUE(SaveNameEntry(PortableGameDirs(Dir()), s));
  EXPECT_EQ(s.Check, 25);
  const TSettings back = Start();
  EXPECT_EQ(back.NameEntry, "PLAYER01");
  EXPECT_EQ(back.Check, 25);
}

// A block.ini that is there but cannot be read still holds the player's
// values: the game runs on the defaults and leaves the file as it is.
TEST_F(SettingsFile, AFileThatCannotBeReadIsNeverReplaced) {
  namespace fs = std::filesystem;
  const std::string path = SettingsFilePath(Dir());
  using TMake = void (*)(const std::string&);
  // Each maker puts something at the path that exists but gives no readable settings. Opening a
  // FIFO for reading normally waits for a writer, so a reader that does not look at the type first
  // could hang here.
  const std::vector<std::pair<const char*, TMake>> kinds = {
      {"a directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
#ifndef _WIN32  // Windows has no FIFO among its files
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
#endif
      {"a file over the size limit",
       [](const std::string& p) {
         // The temporary stream closes at the end of the statement, so the text is written before
         // the resize. The file then grows with zeros to one byte over the limit, with a valid
         // Check still at its start.
         std::ofstream(p) << "[Game]\r\nCheck=25\r\n";
         fs::resize_file(p, MaxSettingsFileSize + 1);
       }},
  };
  for (const auto& [what, make] : kinds) {
    fs::remove_all(path);
    make(path);
    // symlink_status looks at the type without opening the path, which matters for the FIFO. Size
    // stays 0 for anything but a regular file, and that 0 later skips file_size where it has no
    // meaning.
    const auto kind = fs::symlink_status(path).type();
    const auto size = fs::is_regular_file(path) ? fs::file_size(path) : 0;
    TSettings s = DefaultSettings(Dir());
    const TSettingsRead read = ReadSettings(PortableGameDirs(Dir()), s, true);
    EXPECT_TRUE(read.Unreadable) << what;
    EXPECT_NE(read.Problem.find(path), std::string::npos) << what << ": " << read.Problem;
    EXPECT_EQ(s.Slider, 50) << what;
    s.NameEntry = "PLAYER01";
    // Both ways of writing must refuse, since either would replace a file whose values were never
    // read.
    EXPECT_FALSE(WriteSettings(PortableGameDirs(Dir()), s)) << what;
    EXPECT_FALSE(SaveNameEntry(PortableGameDirs(Dir()), s)) << what;
    EXPECT_EQ(fs::symlink_status(path).type(), kind) << what;
    if (size) {
      EXPECT_EQ(fs::file_size(path), size) << what;
    }
  }
  fs::remove_all(path);
  TSettings s = DefaultSettings(Dir());
  EXPECT_FALSE(ReadSettings(PortableGameDirs(Dir()), s, true).Unreadable);  // a missing file is no problem
}

TEST_F(SettingsFile, ALinkedFileIsWrittenThroughTheLink) {
  namespace fs = std::filesystem;
  fs::create_directories(Dir() + "mine");
  testing::WriteFile(Dir() + "mine/block.ini", TBytes{'[', 'X', ']', '\n', 'k', '=', '1', '\n'});
  std::error_code linkError;
  // The relative target is resolved from the directory of the link. The error_code form does not
  // throw, so the test can skip itself where links cannot be made.
  fs::create_symlink("mine/block.ini", SettingsFilePath(Dir()), linkError);
  // MinGW's library makes no links on Windows.
  if (linkError) GTEST_SKIP() << "no symbolic links here: " << linkError.message();
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), Start()));
  // A temporary file renamed over block.ini would replace the link itself; the write has to go to
  // the target for the link to remain.
  EXPECT_TRUE(fs::is_symlink(SettingsFilePath(Dir())));
  const TBytes b = ReadWholeFile(Dir() + "mine/block.ini", MaxSettingsFileSize);
  EXPECT_EQ(std::string(b.begin(), b.end()).rfind("[X]\r\nk=1\r\n", 0), 0u);
}

TEST_F(SettingsFile, ADirectoryOfAThemeTakesItsIndexIntoTheFile) {
  // The stored MIDI 7 does not fit the directory; bbb is entry 1 of the catalogue, and that number
  // wins. ccc would be entry 2, but Wall=-1 is a choice and not an index.
  Store("[Audio]\nMIDIDir=" + Dir() + "midi/bbb\nMIDI=7\n[Graphic]\nWallDir=" + Dir() + "wall/ccc\nWall=-1\n");
  TThemeCatalogue catalogue;
  for (const char* f : {"aaa.bt2", "bbb.bt2", "ccc.bt2"}) catalogue.Entries.push_back(TThemeInfo{f, "", f, 15, Dir()});
  TSettings s = Start();
  RederiveDirectoryIndexes(s, catalogue);
  ASSERT_TRUE(WriteSettings(PortableGameDirs(Dir()), s));
  const TSettings back = Start();
  EXPECT_EQ(back.MIDI, 1);
  EXPECT_EQ(back.Wall, -1);  // "Sync Theme" is kept even where the directory matches
}

// A game directory copied or moved elsewhere keeps its backwall and music
// directories, whether block.ini holds them relative (as written now) or
// absolute (as written before, or pointing outside the game).
TEST_F(SettingsFile, DirectoriesFollowAMovedGameDirectory) {
  TTempDir moved;
  const std::string other = moved.Path();
  std::filesystem::create_directories(other + "wall/mine");
  std::filesystem::create_directories(other + "midi/2424v03");
  // An absolute path that is gone is looked up again by its wall part under the new game
  // directory, and replaced only if the result exists: wall/mine does, wall/none does not.
  const struct {
    std::string WallDir, Want;
  } cases[] = {
      {"wall/mine", other + "wall/mine"},                      // relative
      {Dir() + "wall/mine", other + "wall/mine"},              // absolute into the old place, gone
      {other + "wall/mine", other + "wall/mine"},              // absolute, there
      {"/nowhere/else/wall/none", "/nowhere/else/wall/none"},  // kept as written: no such one here either
      {"/srv/pictures", "/srv/pictures"},                      // outside any game directory
  };
  for (const auto& c : cases) {
    const std::string text = "[Graphic]\nWallDir=" + c.WallDir + "\n";
    testing::WriteFile(SettingsFilePath(other), TBytes(text.begin(), text.end()));
    TSettings s = DefaultSettings(other);
    ReadSettings(PortableGameDirs(other), s, true);
    EXPECT_EQ(s.WallDir, c.Want) << c.WallDir;
  }
  // Writing goes the other way: a path inside the game directory loses that prefix, and one
  // outside stays absolute.
  TSettings s = DefaultSettings(other);
  s.WallDir = other + "wall/mine";
  s.MIDIDir = "/srv/music";
  ASSERT_TRUE(WriteSettings(PortableGameDirs(other), s));
  const TBytes b = ReadWholeFile(SettingsFilePath(other), MaxSettingsFileSize);
  const std::string text(b.begin(), b.end());
  EXPECT_NE(text.find("WallDir=wall/mine\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("MIDIDir=/srv/music\r\n"), std::string::npos) << text;
}

// A short name is padded with spaces to eight bytes and a long one is cut. In the last case the
// pair would need bytes eight and nine, so it is dropped whole and a space takes byte eight.
TEST(Settings, EightByteNames) {
  EXPECT_EQ(EightByteName("ABCDEFGHIJ"), "ABCDEFGH");
  EXPECT_EQ(EightByteName(""), "        ");
  // Never cut inside a double-byte character.
  EXPECT_EQ(EightByteName("ABCDEFG\x83\x41"), "ABCDEFG ");
}

TEST(Settings, DirectoryIndexesFollowTheCatalogue) {
  TThemeCatalogue catalogue;
  for (const char* f : {"aaa.bt2", "bbb.bt2", "ccc.bt2"})
    catalogue.Entries.push_back(TThemeInfo{f, "", f, 15, "/game/"});
  TSettings s = DefaultSettings("/game/");
  // The name behind midi/ decides: ccc is entry 2, whatever MIDI held before. The wall directory
  // lies outside /game/, so bbb is not turned into 1.
  s.MIDIDir = "/game/midi/ccc", s.MIDI = 0;
  s.WallDir = "/elsewhere/wall/bbb", s.Wall = 7;
  RederiveDirectoryIndexes(s, catalogue);
  EXPECT_EQ(s.MIDI, 2);
  EXPECT_EQ(s.Wall, 7);  // a moved game keeps the number read
  s.MIDI = -1;
  RederiveDirectoryIndexes(s, catalogue);
  EXPECT_EQ(s.MIDI, -1);  // "Sync Theme" stays
}

// A theme named in a script block.ini's Shift_JIS cannot spell: its folder,
// written and read back, is that theme's again (on Windows, where the field
// comes back with '?'; on Linux the bytes are kept as they are).
TEST(Settings, AFolderTheStoredFieldCannotSpellFindsItsTheme) {
  TThemeCatalogue catalogue;
  for (const char* f : {"aaa.bt2", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4.bt2", "\xe6\xb1\x89\xe8\xaf\xad.bt2"})
    catalogue.Entries.push_back(TThemeInfo{f, "", f, 15, "/game/"});
  TSettings s = DefaultSettings("/game/");
  const std::string korean = "/game/midi/\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4",
                    chinese = "/game/wall/\xe6\xb1\x89\xe8\xaf\xad";
  s.MIDIDir = platform::PathFromStoredField(platform::StoredFieldFromPath(korean)), s.MIDI = 0;
  s.WallDir = platform::PathFromStoredField(platform::StoredFieldFromPath(chinese)), s.Wall = 0;
  RederiveDirectoryIndexes(s, catalogue);
  EXPECT_EQ(s.MIDI, 1);
  EXPECT_EQ(s.MIDIDir, korean);
  EXPECT_EQ(s.Wall, 2);
  EXPECT_EQ(s.WallDir, chinese);
}

TEST(Settings, RestoreDefaultsPageByPage) {
  TSettings s;
  // Keyboard, WindowMode, ShowTime and Port are set away from their defaults to show that the four
  // resets leave them alone.
  s.Slider = 1, s.Keyboard = true, s.Quality = 0, s.WindowMode = true, s.CreateVideoMemory = false;
  s.Channel = 2, s.MIDI = 5, s.FrameRoop = 9, s.ShowTime = true, s.Port = 1;
  RestoreControlDefaults(s);
  RestoreGraphicDefaults(s, "/g/", false);
  RestoreSoundDefaults(s, "/g/");
  RestoreOtherDefaults(s);
  EXPECT_EQ(s.Slider, 50);
  EXPECT_TRUE(s.Keyboard);
  EXPECT_EQ(s.Quality, 2);
  EXPECT_TRUE(s.WindowMode);
  EXPECT_TRUE(s.CreateVideoMemory);
  EXPECT_EQ(s.VGA, 1);
  EXPECT_EQ(s.WallDir, "/g/wall/2424v03");
  EXPECT_EQ(s.Channel, 8);
  EXPECT_EQ(s.MIDIDir, "/g/midi/2424v03");
  EXPECT_EQ(s.FrameRoop, 16);
  EXPECT_TRUE(s.ShowTime);
  EXPECT_EQ(s.Port, 1);
}

// The Language key wins; without a key the game speaks the system's language,
// Japanese only for Japanese locales (not for a code that merely starts with "ja").
TEST(Language, TheKeyFirstThenTheSystemsLanguage) {
  const TLanguage ja = TLanguage::Japanese, en = TLanguage::English;
  const struct {
    const char *Key, *System;
    TLanguage Want;
  } cases[] = {
      {"ja", "en_US.UTF-8", ja},
      {"en", "ja_JP.UTF-8", en},
      {"EN", "ja", en},
      {"", "ja_JP.UTF-8", ja},
      {"", "ja", ja},
      {"", "ja-JP", ja},
      {"", "en_GB.UTF-8", en},
      {"", "C", en},
      {"", "", en},
      {"", "jv_ID", en},
      {"", "jaa", en},
      {"fr", "ja_JP.eucJP", ja},
      {"japanese", "C", en},
  };
  for (const auto& c : cases) EXPECT_EQ(ChosenLanguage(c.Key, c.System), c.Want) << c.Key << " / " << c.System;
}

}  // namespace
}  // namespace tabi
