// The Windows system part: Shift_JIS to UTF-16 and back (a trail byte that is
// a backslash included), directory listings in Shift_JIS, absolute paths, the
// single-instance mutex, the per-user folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdlib.h>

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

TEST(Win32Files, NamesAreListedAndOpenedAsShiftJis) {
  // The C library's code page becomes Shift_JIS, as it does for the game.
  ProgramArguments(0, nullptr);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "tabiwaru-win32-files";
  std::filesystem::remove_all(root);
  const std::string dir = root.string() + "/" + Software;
  std::filesystem::create_directories(dir + "/sub");
  std::ofstream(std::filesystem::path(dir + "/" + Software + ".bt2")) << "x";
  std::ofstream(std::filesystem::path(dir + "/plain.txt")) << "x";
  std::vector<std::string> names = ListFiles(dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"plain.txt", Software + ".bt2"}));  // not the folder
  EXPECT_TRUE(ListFiles(dir + "/none").empty());
  std::filesystem::remove_all(root);
}

TEST(Win32Files, AbsolutePathsAreNormalAndJoinedWithSlashes) {
  const std::string path = AbsolutePath("C:\\games\\.\\tabiwaru\\..\\" + Software + "\\x");
  EXPECT_EQ(path, "C:/games/" + Software + "/x");
  const std::string here = AbsolutePath("game");
  EXPECT_EQ(here.substr(1, 2), ":/");
  EXPECT_EQ(here.substr(here.size() - 5), "/game");
  EXPECT_EQ(here.find('\\'), std::string::npos);
}

TEST(Win32InstanceLock, TheMutexRefusesASecondCopyUntilTheFirstEnds) {
  const std::string name = "tabiwaru-lock-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           Software;  // a Japanese name works too
  std::optional<TInstanceLock> first(std::in_place, name, "");
  EXPECT_TRUE(first->Acquired());
  EXPECT_FALSE(TInstanceLock(name, "").Acquired());
  EXPECT_TRUE(TInstanceLock(name + "-other", "").Acquired());
  first.reset();
  EXPECT_TRUE(TInstanceLock(name, "").Acquired());
}

// The player's files go to %APPDATA%/tabiwaru/, in Shift_JIS with '/' between
// the parts; without the variable there is no such folder.
TEST(Win32UserFolders, TheRoamingApplicationDataFolder) {
  const wchar_t* old = _wgetenv(L"APPDATA");
  const std::wstring saved = old ? old : L"";
  _wputenv_s(L"APPDATA", L"C:\\Users\\\u30bd\u30d5\u30c8\\AppData\\Roaming");
  const TUserFolders f = UserFolders();
  EXPECT_EQ(f.Config, "C:/Users/" + Software + "/AppData/Roaming/tabiwaru/");
  EXPECT_EQ(f.Data, f.Config);
  _wputenv_s(L"APPDATA", L"");
  EXPECT_EQ(UserFolders().Config, "");
  _wputenv_s(L"APPDATA", saved.c_str());
}

}  // namespace
}  // namespace tabi::platform
