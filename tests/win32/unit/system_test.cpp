// The Windows system part: Shift_JIS to UTF-16 and back (a trail byte that is
// a backslash included), paths in UTF-8 (any name the system has, past 260
// characters too), directory listings, absolute paths, the single-instance
// mutex, the per-user folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdlib.h>

#include "platform/file_io.h"
#include "core/file_path.h"
#include "platform/directory.h"
#include "platform/instance_lock.h"
#include "platform/process.h"
#include "platform/user_folders.h"
#include "platform/win32/codec.h"

namespace tabi::platform {
namespace {

// "ソフト" in Shift_JIS: the second byte of "ソ" is 0x5C, a backslash.
const std::string Software = "\x83\x5C\x83\x74\x83\x67";

TEST(Win32Codec, ShiftJisRoundTripsThroughUtf16) {
  EXPECT_EQ(win32::WideFromSjis(Software), L"ソフト");
  std::string back;
  EXPECT_TRUE(win32::SjisFromWide(L"ソフト", back));
  EXPECT_EQ(back, Software);
  EXPECT_EQ(win32::WideFromUtf8("たびわる"), L"たびわる");
  // No Shift_JIS form: said so, and not taken for a name.
  EXPECT_FALSE(win32::SjisFromWide(L"\U0001F600", back));
}

// Names Shift_JIS has and names it lacks, listed, written and read back.
TEST(Win32Files, PathsAreUtf8ForEveryNameTheSystemHas) {
  ProgramArguments(0, nullptr);
  const std::string root = PathString(std::filesystem::temp_directory_path() / "tabiwaru-win32-files");
  std::filesystem::remove_all(FilePath(root));
  for (const std::string folder : {"ソフト表", "Straße", "한국어", "汉语"}) {
    const std::string dir = root + "/" + folder;
    std::filesystem::create_directories(FilePath(dir + "/sub"));
    WriteFileAtomic(dir + "/" + folder + ".bt2", std::vector<std::uint8_t>{'x'});
    WriteFileAtomic(dir + "/plain.txt", std::vector<std::uint8_t>{'y'});
    std::vector<std::string> names = ListFiles(dir), expected{"plain.txt", folder + ".bt2"};  // not the folder
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ReadWholeFile(dir + "/" + folder + ".bt2", 10), std::vector<std::uint8_t>{'x'}) << folder;
    EXPECT_TRUE(ListFiles(dir + "/none").empty());
  }
  std::filesystem::remove_all(FilePath(root));
}

TEST(Win32Files, PathsPastTheClassicLimitAreUsable) {
  std::string dir = AbsolutePath(PathString(std::filesystem::temp_directory_path() / "tabiwaru-win32-long"));
  const std::string root = dir;
  while (dir.size() < 300) dir += "/a-folder-name-of-forty-characters-or-so";
  EXPECT_EQ(FilePath(dir).native().rfind(L"\\\\?\\", 0), 0u);
  EXPECT_EQ(PathString(FilePath(dir)), dir);
  EXPECT_EQ(FilePath("C:/short/x").native(), L"C:/short/x");
  std::error_code ec;
  std::filesystem::create_directories(FilePath(dir), ec);
  ASSERT_FALSE(ec) << ec.message();
  WriteFileAtomic(dir + "/block.ini", std::vector<std::uint8_t>{'z'});
  EXPECT_EQ(ListFiles(dir), std::vector<std::string>{"block.ini"});
  EXPECT_EQ(ReadWholeFile(dir + "/block.ini", 10), std::vector<std::uint8_t>{'z'});
  std::filesystem::remove_all(FilePath(root), ec);
}

TEST(Win32Files, AbsolutePathsAreNormalAndJoinedWithSlashes) {
  const std::string path = AbsolutePath("C:\\games\\.\\tabiwaru\\..\\ソフト\\x");
  EXPECT_EQ(path, "C:/games/ソフト/x");
  const std::string here = AbsolutePath("game");
  EXPECT_EQ(here.substr(1, 2), ":/");
  EXPECT_EQ(here.substr(here.size() - 5), "/game");
  EXPECT_EQ(here.find('\\'), std::string::npos);
}

TEST(Win32InstanceLock, TheMutexRefusesASecondCopyUntilTheFirstEnds) {
  const std::string name = "tabiwaru-lock-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           "ソフト";  // a Japanese name works too
  std::optional<TInstanceLock> first(std::in_place, name, "");
  EXPECT_TRUE(first->Acquired());
  EXPECT_FALSE(TInstanceLock(name, "").Acquired());
  EXPECT_TRUE(TInstanceLock(name + "-other", "").Acquired());
  first.reset();
  EXPECT_TRUE(TInstanceLock(name, "").Acquired());
}

// The player's files go to %APPDATA%/tabiwaru/, in UTF-8 with '/' between
// the parts, whatever the user's name; without the variable there is no such folder.
TEST(Win32UserFolders, TheRoamingApplicationDataFolder) {
  const wchar_t* old = _wgetenv(L"APPDATA");
  const std::wstring saved = old ? old : L"";
  _wputenv_s(L"APPDATA", L"C:\\Users\\\u30bd\u30d5\u30c8\\AppData\\Roaming");
  EXPECT_EQ(UserFolders().Config, "C:/Users/ソフト/AppData/Roaming/tabiwaru/");
  _wputenv_s(L"APPDATA", L"C:\\Users\\Stra\u00dfe\\AppData\\Roaming");
  const TUserFolders f = UserFolders();
  EXPECT_EQ(f.Config, "C:/Users/Straße/AppData/Roaming/tabiwaru/");
  EXPECT_EQ(f.Data, f.Config);
  _wputenv_s(L"APPDATA", L"");
  EXPECT_EQ(UserFolders().Config, "");
  _wputenv_s(L"APPDATA", saved.c_str());
}

}  // namespace
}  // namespace tabi::platform
