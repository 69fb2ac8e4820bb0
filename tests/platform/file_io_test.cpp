// The one reader and the one atomic writer: what they refuse, what they keep.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, named after the test, and helpers that take names
// relative to it. Put writes with a plain stream, so the starting state does not rely on the
// writer under test, while Text reads back through ReadWholeFile. Names lists the directory
// itself, which is how the tests notice a temporary file left behind.
class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(TABI_BINARY_DIR) / "file_io_test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted earlier run may have left, which would otherwise appear in Names.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Text(const std::string& name) const {
    const TBytes b = ReadWholeFile(At(name), 1 << 20);
    return std::string(b.begin(), b.end());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(FileIo, TheReaderRefusesWhatIsNoPlainFileWithoutWaiting) {
  Put("small", "12345");
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);  // no writer: opening it normally waits for ever
  // A relative link target is resolved from the link's own directory, so "pipe" means the one
  // beside it.
  fs::create_symlink("pipe", dir_ / "link-to-pipe");
  fs::create_symlink("small", dir_ / "link-to-small");
  { std::ofstream(dir_ / "large"); }
  // 3 << 20 is 3145728 bytes, well over the limit of 1 << 20, or 1048576, used below.
  fs::resize_file(dir_ / "large", 3u << 20);  // sparse: costs no disk
  struct TCase {
    std::string path;
    std::string reason;  // empty: it reads
  };
  const std::vector<TCase> cases = {
      {At("small"), ""},
      {At("link-to-small"), ""},
      {At("folder"), "it is a directory"},
      {At("pipe"), "it is not a regular file"},
      {At("link-to-pipe"), "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},
      {At("large"), "it is larger than 1048576 bytes"},
      {At("missing"), "No such file"},
      {"/proc/self/mem", "Input/output error"},  // a read that fails after the open
  };
  for (const TCase& c : cases) {
    try {
      const TBytes bytes = ReadWholeFile(c.path, 1 << 20);
      EXPECT_EQ(c.reason, "") << c.path;
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12345") << c.path;
    } catch (const EInOutError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.path), std::string::npos) << what;
      // Needed because searching for an empty reason succeeds at position 0, so the next check
      // alone would accept an unexpected failure.
      EXPECT_NE(c.reason, "") << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
  EXPECT_FALSE(ReadFileIfPresent(At("missing"), 10).has_value());
  // Only a missing file gives an empty optional; a path that exists but cannot be read as a file
  // still throws.
  EXPECT_THROW(ReadFileIfPresent(At("folder"), 10), EInOutError);
  // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4.
  EXPECT_EQ(ReadWholeFile(At("small"), 5).size(), 5u);
  EXPECT_THROW(ReadWholeFile(At("small"), 4), EInOutError);
}

TEST_F(FileIo, AnAtomicWriteLeavesOnlyTheNewFileWithTheOldPermissions) {
  Put("records", "old");
  fs::permissions(dir_ / "records", fs::perms::owner_read | fs::perms::owner_write);
  WriteFileAtomic(At("records"), TBytes{'n', 'e', 'w'});
  EXPECT_EQ(Text("records"), "new");
  EXPECT_EQ(fs::status(dir_ / "records").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  WriteFileAtomic(At("fresh"), TBytes{});
  // Exactly two names, so neither write left a temporary file, and empty content still creates its
  // file.
  EXPECT_EQ(Names(), (std::vector<std::string>{"fresh", "records"}));
}

TEST_F(FileIo, AWriteThroughASymbolicLinkReplacesItsTarget) {
  fs::create_directory(dir_ / "config");
  Put("config/block.ini", "[Audio]\r\n");
  fs::create_symlink("config/block.ini", dir_ / "block.ini");
  fs::create_symlink("nowhere.ini", dir_ / "dangling.ini");
  // Renaming a new file over the link's own path would replace the link, so the write has to land
  // on the target.
  WriteFileAtomic(At("block.ini"), TBytes{'n', 'e', 'w'});
  WriteFileAtomic(At("dangling.ini"), TBytes{'x'});
  EXPECT_TRUE(fs::is_symlink(dir_ / "block.ini"));
  EXPECT_EQ(Text("config/block.ini"), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.ini"));
  // The dangling link's target did not exist; the write creates it and leaves the link in place.
  EXPECT_EQ(Text("nowhere.ini"), "x");
}

TEST_F(FileIo, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  fs::create_directories(dir_ / "folder" / "inside");
  std::string error;
  // A directory cannot be replaced by a file, so this write fails at a path that exists, while the
  // next one fails for want of a parent directory.
  EXPECT_FALSE(WriteFileAtomic(At("folder"), TBytes{'x'}, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_FALSE(WriteFileAtomic(At("no/such/dir/file"), TBytes{'x'}, error));
  EXPECT_NE(error.find("no/such/dir/file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder"}));
}

TEST_F(FileIo, LeftoversOfKilledWritesGoThoseOfLiveOnesStay) {
  // The parent process is running during the test, so its id stands for a write still in progress.
  const std::string alive = std::to_string(getppid());
  const std::string dead = "99999999";  // above any process id Linux hands out
  // Only the first two go: they end in a process id, a dash, a number and .tmp, and that process
  // is gone. The last three lack the full pattern, so they may be somebody's own files.
  for (const std::string& name :
       std::vector<std::string>{"block.ini." + dead + "-0.tmp", "snap3.bmp." + dead + "-12.tmp",
                                "block.ini." + alive + "-0.tmp", "notes.tmp", "block.ini.tmp", "x.12-y.tmp"})
    Put(name, "half");
  // The name fits the pattern and the process is dead, yet a directory must stay.
  fs::create_directory(dir_ / ("folder." + dead + "-1.tmp"));
  RemoveLeftoverTemporaries(dir_.string());
  EXPECT_EQ(Names(), (std::vector<std::string>{"block.ini." + alive + "-0.tmp", "block.ini.tmp",
                                               "folder." + dead + "-1.tmp", "notes.tmp", "x.12-y.tmp"}));
  RemoveLeftoverTemporaries(At("missing"));  // no folder: nothing to do, no error
}

TEST_F(FileIo, APathForANewFileIsCheckedBeforeUse) {
  Put("file", "x");
  std::string error;
  EXPECT_TRUE(CanCreateFileAt(At("new.txt"), error));
  // A file already there is accepted, since it can be written over.
  EXPECT_TRUE(CanCreateFileAt(At("file"), error));
  // With no directory part the parent is the current directory, which must not be mistaken for a
  // missing one.
  EXPECT_TRUE(CanCreateFileAt("relative.txt", error));
  EXPECT_FALSE(CanCreateFileAt(At("no/such.txt"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(CanCreateFileAt(At("file/below.txt"), error));
  EXPECT_NE(error.find("is not a directory"), std::string::npos) << error;
  // The path of an existing directory is refused although its parent is fine.
  EXPECT_FALSE(CanCreateFileAt(dir_.string(), error));
}

}  // namespace
}  // namespace tabi
