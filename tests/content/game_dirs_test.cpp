// Where the player's files go: the decision, and settings, records' folder,
// themes and sakura.ini of an installed (read-only) game directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

#include "content/qdarc_writer.h"
#include "platform/user_folders.h"
#include "content/catalogue.h"
#include "content/game_dirs.h"
#include "content/settings_file.h"
#include "fixtures.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TTempDir;

std::string Text(const std::string& path) {
  const TBytes b = ReadWholeFile(path, MaxSettingsFileSize);
  return std::string(b.begin(), b.end());
}
void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  testing::WriteFile(path, TBytes(text.begin(), text.end()));
}
std::size_t EntriesIn(const std::string& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(GameDirs, AWritableGameDirectoryKeepsEverythingElseThePlayersFoldersDo) {
  const platform::TUserFolders user{"/home/p/.config/tabiwaru/", "/home/p/.local/share/tabiwaru/"};
  const struct {
    bool Writable;
    platform::TUserFolders User;
    TGameDirs Want;
  } cases[] = {
      {true, user, {"/games/t/", "/games/t/", "/games/t/"}},
      {false, user, {"/games/t/", "/home/p/.config/tabiwaru/", "/home/p/.local/share/tabiwaru/"}},
      {false, {"/c", "/d"}, {"/games/t/", "/c/", "/d/"}},
      // No home to go to: the game directory stays the place (saving then fails with its own message).
      {false, {"", ""}, {"/games/t/", "/games/t/", "/games/t/"}},
      {false, {"/c/", ""}, {"/games/t/", "/games/t/", "/games/t/"}},
  };
  for (const auto& c : cases) {
    const TGameDirs d = DecideGameDirs("/games/t", c.Writable, c.User);
    EXPECT_EQ(d.Game, c.Want.Game);
    EXPECT_EQ(d.Config, c.Want.Config) << c.Writable << c.User.Config;
    EXPECT_EQ(d.UserData, c.Want.UserData) << c.Writable << c.User.Data;
    EXPECT_EQ(d.Portable(), c.Want.Config == "/games/t/");
    EXPECT_EQ(d.ThemeDirs().size(), d.Portable() ? 1u : 2u);
    EXPECT_EQ(d.MayWrite(d.Game), d.Portable());  // an installed game's own directory is never written
  }
}

TEST(GameDirs, WritableIsFoundByWritingAndTheProbeLeavesNothing) {
  TTempDir dir;
  const std::size_t before = EntriesIn(dir.Path());
  [[maybe_unused]] const auto time = fs::last_write_time(dir.Path());
  EXPECT_TRUE(CanWriteInDirectory(dir.Path()));
  EXPECT_TRUE(FindGameDirs(dir.Path()).Portable());
  EXPECT_EQ(EntriesIn(dir.Path()), before);
#ifndef _WIN32
  EXPECT_EQ(fs::last_write_time(dir.Path()), time) << "a watched demo changes not even the folder's time";
#endif
  // An installer's game: the player's files go to their own folders all the same.
  Write(dir.Path() + InstalledMarker, "installed");
  EXPECT_EQ(FindGameDirs(dir.Path()).Portable(), platform::UserFolders().Config.empty());
  fs::remove(dir.Path() + InstalledMarker);
  EXPECT_FALSE(CanWriteInDirectory(dir.Path() + "missing/"));
  Write(dir.Path() + "file", "x");
  EXPECT_FALSE(CanWriteInDirectory(dir.Path() + "file"));
#ifndef _WIN32
  // Permission bits are what the system says they are, for all but root.
  if (geteuid() != 0) {
    fs::create_directories(dir.Path() + "ro");
    chmod((dir.Path() + "ro").c_str(), 0555);
    EXPECT_FALSE(CanWriteInDirectory(dir.Path() + "ro"));
    chmod((dir.Path() + "ro").c_str(), 0755);
  }
#endif
}

// An installed game: the game directory in game/ (its block.ini shipped),
// the player's folders in config/ and data/.
class InstalledGame : public ::testing::Test {
 protected:
  TTempDir root_;
  TGameDirs dirs_{root_.Path() + "game/", root_.Path() + "config/tabiwaru/", root_.Path() + "data/tabiwaru/"};
  std::string Shipped() const { return dirs_.Game + "block.ini"; }
  std::string Own() const { return SettingsFilePath(dirs_.Config); }
  TSettings Read(bool* unreadable = nullptr) {
    TSettings s = DefaultSettings(dirs_.Game);
    const TSettingsRead r = ReadSettings(dirs_, s, true);
    if (unreadable) *unreadable = r.Unreadable;
    return s;
  }
};

TEST_F(InstalledGame, TheShippedFileGivesTheFirstValuesAndThePlayersFileTheRest) {
  Write(Shipped(), "[Audio]\r\nBGM=17\r\n[Mine]\r\nkeep=1\r\n");
  EXPECT_EQ(SettingsSourcePath(dirs_), Shipped());
  TSettings s = Read();
  EXPECT_EQ(s.BGM, 17);
  EXPECT_EQ(s.WallDir, dirs_.Game + "wall/2424v03");
  s.Slider = 120;
  ASSERT_TRUE(WriteSettings(dirs_, s));  // makes config/tabiwaru/
  const std::string own = Text(Own());
  EXPECT_NE(own.find("Slider=120\r\n"), std::string::npos);
  EXPECT_NE(own.find("keep=1\r\n"), std::string::npos);                // the shipped file's other keys come along
  EXPECT_NE(own.find("WallDir=wall/2424v03\r\n"), std::string::npos);  // still relative to the game directory
  EXPECT_EQ(Text(Shipped()), "[Audio]\r\nBGM=17\r\n[Mine]\r\nkeep=1\r\n");

  EXPECT_EQ(SettingsSourcePath(dirs_), Own());
  Write(Shipped(), "[Audio]\r\nBGM=3\r\n[Control]\r\nSlider=7\r\n");  // a newer package
  s = Read();
  EXPECT_EQ(s.Slider, 120);
  EXPECT_EQ(s.BGM, 17);
  ASSERT_TRUE(SaveNameEntry(dirs_, s));
  EXPECT_NE(Text(Own()).find("NameEntry="), std::string::npos);
  EXPECT_EQ(Text(Shipped()).find("NameEntry="), std::string::npos);
}

TEST_F(InstalledGame, AnUnreadableFileStopsSavingOnlyWhenItIsThePlayers) {
  // A shipped file that cannot be read: the defaults, and the player's file is made.
  fs::create_directories(Shipped());
  bool unreadable = true;
  TSettings s = Read(&unreadable);
  EXPECT_FALSE(unreadable);
  EXPECT_EQ(s.BGM, 0);
  EXPECT_TRUE(WriteSettings(dirs_, s));
  EXPECT_TRUE(fs::is_regular_file(Own()));
  // The player's own that cannot be read is theirs still: not passed over for the shipped one.
  fs::remove(Own());
  fs::create_directories(Own());
  EXPECT_EQ(SettingsSourcePath(dirs_), Own());
  Read(&unreadable);
  EXPECT_TRUE(unreadable);
  EXPECT_FALSE(WriteSettings(dirs_, s));
}

void WriteTheme(const std::string& dir, const std::string& name, const std::string& title) {
  const TTheme t = testing::MakeTheme("MGS4STG", 122, title);
  fs::create_directories(dir + "stage");
  testing::WriteFile(dir + "stage/" + name, QDABuildArchive({{"blockstg.bss", ThemeToBytes(t)}}, false));
}

TEST_F(InstalledGame, ThemesComeFromBothStageDirectoriesEachWithItsOwnDirectories) {
  WriteTheme(dirs_.Game, "bundled.bt2", "Bundled");
  WriteTheme(dirs_.Game, "same.bt2", "Same (game)");
  WriteTheme(dirs_.UserData, "mine.bt2", "Mine");
  WriteTheme(dirs_.UserData, "same.bt2", "Same (player)");
  TThemeCatalogue catalogue;
  TTheme theme;
  ScanThemes(dirs_, catalogue, theme);
  ASSERT_EQ(catalogue.Entries.size(), 3u);
  EXPECT_EQ(catalogue.Entries[0].Title, "Bundled");
  EXPECT_EQ(catalogue.Entries[0].Dir, dirs_.Game);
  EXPECT_EQ(catalogue.Entries[1].Title, "Mine");
  EXPECT_EQ(catalogue.Entries[1].Dir, dirs_.UserData);
  // The player's archive named like the game's would share its records: the game's stays.
  EXPECT_EQ(catalogue.Entries[2].Title, "Same (game)");
  EXPECT_TRUE(fs::is_directory(dirs_.UserData + "midi/mine"));
  EXPECT_TRUE(fs::is_directory(dirs_.UserData + "wall/mine"));
  EXPECT_FALSE(fs::exists(dirs_.Game + "midi"));  // nothing made in the game directory
  EXPECT_FALSE(fs::exists(dirs_.Game + "wall"));

  // The directory settings find their entries by each one's own directory.
  TSettings s = DefaultSettings(dirs_.Game);
  s.MIDIDir = dirs_.UserData + "midi/mine", s.MIDI = 0;
  s.WallDir = dirs_.Game + "wall/bundled", s.Wall = 2;
  RederiveDirectoryIndexes(s, catalogue);
  EXPECT_EQ(s.MIDI, 1);
  EXPECT_EQ(s.Wall, 0);
}

TEST_F(InstalledGame, SakuraIniIsThePlayersThenTheGames) {
  EXPECT_EQ(SakuraIniPath(dirs_), dirs_.Game + "sakura.ini");
  Write(dirs_.Config + "sakura.ini", "[Script]\r\n");
  EXPECT_EQ(SakuraIniPath(dirs_), dirs_.Config + "sakura.ini");
  EXPECT_EQ(SakuraIniPath(PortableGameDirs(dirs_.Game)), dirs_.Game + "sakura.ini");
}

}  // namespace
}  // namespace tabi
