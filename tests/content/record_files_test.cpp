// Record files on disk: created, kept aside when damaged, never replaced when
// they cannot be read, and whole whenever a save is cut short.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "content/record_files.h"
#include "core/failure.h"
#include "fixtures.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TTempDir;

class RecordFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeFailures(); }
  void TearDown() override { SetReadFaultHook({}); }
  // What was reported since the last call, as the game would show it.
  std::vector<std::string> Reports() {
    std::vector<std::string> details;
    for (const TFailureReport& r : TakeFailures()) details.push_back(r.Detail);
    return details;
  }
  std::string File(bool reverse = false) const { return RecordFilePath(dir_.Path(), "theme.bt2", reverse); }
  TBytes Bytes(const std::string& path) const { return ReadWholeFile(path, MaxRecordFileSize); }
  TBytes Bytes() const { return Bytes(File()); }
  void Store(const TBytes& bytes) { testing::WriteFile(File(), bytes); }
  TRecordLoad Load(TRecordBook& book, bool reverse = false, bool writeFiles = true) {
    return files_.Load(dir_.Path(), "theme.bt2", reverse, book, writeFiles);
  }
  bool Save(TRecordBook& book) { return files_.Save(dir_.Path(), "theme.bt2", false, book); }
  // The image of a book with a row of the player's.
  TBytes PlayersFile(std::int32_t score) {
    TRecordBook book = DefaultRecordBook();
    SetRecordName(book.NormalScore[0].Name, "PLAYER");
    book.NormalScore[0].Score = score;
    book.CheckValue = ComputeCheckValue(book);
    const auto image = RecordImage(book);
    return TBytes(image.begin(), image.end());
  }
  TBytes Defaults() const {
    const auto image = RecordImage(DefaultRecordBook());
    return TBytes(image.begin(), image.end());
  }

  TTempDir dir_;
  TRecordFiles files_;
};

TEST_F(RecordFilesTest, FirstLoadCreatesTheDefaultFilesOfBothDirections) {
  TRecordBook book;
  EXPECT_EQ(Load(book), TRecordLoad::Created);
  EXPECT_EQ(Load(book, true), TRecordLoad::Created);
  EXPECT_EQ(File(true), dir_.Path() + "record/theme_reverse.brf");
  EXPECT_EQ(Bytes(), Defaults());
  EXPECT_EQ(Bytes(File(true)).size(), RecordFileSize);
  EXPECT_EQ(Load(book), TRecordLoad::Loaded);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RecordFilesTest, ANewNameIsNoDamage) {
  TBytes renamed = PlayersFile(5000);
  renamed[28] = 'Z';
  Store(renamed);
  TRecordBook loaded;
  EXPECT_EQ(Load(loaded), TRecordLoad::Loaded);
  EXPECT_EQ(RecordName(loaded.NormalScore[0].Name), "ZLAYER");
  EXPECT_EQ(loaded.NormalScore[0].Score, 5000);
  EXPECT_FALSE(fs::exists(DamagedRecordPath(File())));
}

TEST_F(RecordFilesTest, ADamagedFileIsKeptAsideBeforeTheDefaultsReplaceIt) {
  const TBytes saved = PlayersFile(5000);
  TBytes changedNumber = saved;
  changedNumber[28 + 12] ^= 1;
  TBytes changedCheck = saved;
  changedCheck[24] ^= 0x80;
  struct TCase {
    const char* name;
    TBytes bytes;
  };
  for (const TCase& c :
       {TCase{"one byte short", TBytes(saved.begin(), saved.end() - 1)}, TCase{"an edited score", changedNumber},
        TCase{"an edited check value", changedCheck}, TCase{"empty", {}}}) {
    Store(c.bytes);
    TRecordBook loaded;
    EXPECT_EQ(Load(loaded), TRecordLoad::Repaired) << c.name;
    EXPECT_EQ(loaded.NormalScore[0].Score, 100) << c.name << ": the defaults are played";
    EXPECT_EQ(Bytes(), Defaults()) << c.name;
    // The newest damaged file is the one kept.
    EXPECT_EQ(Bytes(DamagedRecordPath(File())), c.bytes) << c.name;
    const auto reports = TakeFailures();
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_EQ(reports[0].Kind, TFailure::RecordsDamaged);
    EXPECT_NE(reports[0].Detail.find("theme.brf.damaged"), std::string::npos) << reports[0].Detail;
    EXPECT_EQ(Load(loaded), TRecordLoad::Loaded) << c.name;
    EXPECT_TRUE(Reports().empty()) << c.name << ": said once";
  }
}

TEST_F(RecordFilesTest, AWatchedDemoKeepsNothingAsideAndWritesNothing) {
  const TBytes damaged(100, 7);
  Store(damaged);
  TRecordBook loaded;
  EXPECT_EQ(Load(loaded, false, false), TRecordLoad::Repaired);
  EXPECT_EQ(Bytes(), damaged);
  EXPECT_FALSE(fs::exists(DamagedRecordPath(File())));
  EXPECT_EQ(Load(loaded, true, false), TRecordLoad::Created);
  EXPECT_FALSE(fs::exists(File(true)));
}

TEST_F(RecordFilesTest, ADamagedFileThatCannotBeKeptAsideIsLeftAlone) {
  const TBytes damaged(100, 7);
  Store(damaged);
  fs::create_directories(DamagedRecordPath(File()));  // nothing can be written there
  TRecordBook book;
  EXPECT_EQ(Load(book), TRecordLoad::Unreadable);
  EXPECT_EQ(book.NormalScore[0].Score, 100);
  EXPECT_FALSE(Save(book));
  EXPECT_EQ(Bytes(), damaged);
  EXPECT_FALSE(Reports().empty());
}

// Each way a record file can be there and unreadable; the fault is undone
// after the first load, as a passing fault or a fixed permission would be.
struct TUnreadable {
  const char* name;
  std::function<void(const std::string& path)> make;
  std::function<void(const std::string& path)> undo;
};

TEST_F(RecordFilesTest, AFileThatCannotBeReadIsNeverReplacedInThatRun) {
  const TBytes players = PlayersFile(98765);
  const std::vector<TUnreadable> cases = {
      {"a single read error",
       [](const std::string& path) {
         SetReadFaultHook([path, failed = false](const std::string& p) mutable {
           if (p != path || failed) return false;
           return failed = true;
         });
       },
       [](const std::string&) { SetReadFaultHook({}); }},
      {"every read failing",
       [](const std::string& path) { SetReadFaultHook([path](const std::string& p) { return p == path; }); },
       [](const std::string&) { SetReadFaultHook({}); }},
      {"far larger than a record file", [](const std::string& path) { fs::resize_file(path, MaxRecordFileSize + 1); },
       [players](const std::string& path) { testing::WriteFile(path, players); }},
  };
  for (const TUnreadable& c : cases) {
    TRecordFiles run;
    Store(players);
    c.make(File());
    TRecordBook book;
    EXPECT_EQ(run.Load(dir_.Path(), "theme.bt2", false, book), TRecordLoad::Unreadable) << c.name;
    EXPECT_EQ(book.NormalScore[0].Score, 100) << c.name << ": an empty book is played";
    c.undo(File());
    // A record set in this run, and the theme chosen again: the file stays.
    book.NormalScore[0].Score = 1;
    EXPECT_FALSE(run.Save(dir_.Path(), "theme.bt2", false, book)) << c.name;
    EXPECT_EQ(run.Load(dir_.Path(), "theme.bt2", false, book), TRecordLoad::Loaded) << c.name;
    EXPECT_FALSE(run.Save(dir_.Path(), "theme.bt2", false, book)) << c.name;
    EXPECT_EQ(Bytes(), players) << c.name;
    EXPECT_FALSE(fs::exists(DamagedRecordPath(File()))) << c.name;
    std::vector<TFailure> kinds;
    for (const TFailureReport& r : TakeFailures()) kinds.push_back(r.Kind);
    EXPECT_EQ(kinds, (std::vector<TFailure>{TFailure::RecordsUnreadable, TFailure::RecordsNotSaved}))
        << c.name << ": the load and the first save refused, each once";
    // The next run reads the player's rows.
    TRecordBook next;
    EXPECT_EQ(TRecordFiles().Load(dir_.Path(), "theme.bt2", false, next), TRecordLoad::Loaded) << c.name;
    EXPECT_EQ(next.NormalScore[0].Score, 98765) << c.name;
  }
}

// Each save names another temporary file in its error: the player hears of the file once a run.
TEST_F(RecordFilesTest, SavesThatKeepFailingAreToldOnce) {
  TRecordBook book;
  ASSERT_EQ(Load(book), TRecordLoad::Created);
  TakeFailures();
  SetWriteFaultHook([n = 0](TWriteStep step, std::size_t) mutable {
    if (step == TWriteStep::BeforeRename) throw EInOutError("cannot write theme.brf." + std::to_string(++n) + ".tmp");
  });
  ::testing::internal::CaptureStderr();
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_FALSE(Save(book)) << i;
  ::testing::internal::GetCapturedStderr();
  SetWriteFaultHook({});
  const auto reports = TakeFailures();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Kind, TFailure::RecordsNotSaved);
  EXPECT_NE(reports[0].Detail.find("theme.brf.1.tmp"), std::string::npos) << reports[0].Detail;
  EXPECT_TRUE(Save(book)) << "a save that works again is not refused";
}

TEST_F(RecordFilesTest, ADirectoryInThePlaceOfTheFileStays) {
  fs::create_directories(File());
  TRecordBook book;
  EXPECT_EQ(Load(book), TRecordLoad::Unreadable);
  book.NormalScore[0].Score = 7;
  EXPECT_FALSE(Save(book));
  EXPECT_EQ(book.NormalScore[0].Score, 7) << "the book is kept";
  EXPECT_TRUE(fs::is_directory(File()));
}

#ifndef _WIN32
// Mode 000 for the player. Run as root, the player is another user: root
// reads any file, and the record directory is opened to everyone so that
// only the game's own rule keeps the file.
TEST_F(RecordFilesTest, AFileThePlayerMayNotReadIsNeverReplaced) {
  const TBytes players = PlayersFile(4242);
  Store(players);
  fs::permissions(File(), fs::perms::none);
  fs::permissions(dir_.Path() + "record", fs::perms::all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t Nobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(10);
    TRecordFiles run;
    TRecordBook book;
    if (run.Load(dir_.Path(), "theme.bt2", false, book) != TRecordLoad::Unreadable) _exit(11);
    if (book.NormalScore[0].Score != 100) _exit(12);
    book.NormalScore[0].Score = 99999;
    if (run.Save(dir_.Path(), "theme.bt2", false, book)) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user, 11: not unreadable, 12: not the defaults, 13: saved";
  EXPECT_EQ(fs::status(File()).permissions(), fs::perms::none);
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Bytes(), players);
}
#endif

// The process ends at once, as when it is killed: no destructor runs and
// nothing more is written (the same on Linux and Windows).
constexpr int KilledCode = 9;

TEST_F(RecordFilesTest, ProcessKilledWhileSavingLeavesTheOldFileWhole) {
#ifdef _WIN32
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#else
  // The child must save into this test's own directory: a fork, not a new run.
  GTEST_FLAG_SET(death_test_style, "fast");
#endif
  TRecordBook book = DefaultRecordBook();
  book.NormalScore[0].Score = 1234;
  ASSERT_TRUE(Save(book));
  const TBytes before = Bytes();
  for (const TWriteStep killAt : {TWriteStep::Chunk, TWriteStep::BeforeRename}) {
    EXPECT_EXIT(
        {
          SetWriteFaultHook([killAt](TWriteStep step, std::size_t written) {
            if (step == killAt && written >= 512) std::_Exit(KilledCode);
          });
          TRecordBook changed = book;
          changed.NormalScore[0].Score = 9999;
          Save(changed);
          std::exit(0);
        },
        ::testing::ExitedWithCode(KilledCode), "");
    EXPECT_EQ(Bytes(), before);
  }
  // The next save replaces the half-written temporary file.
  book.NormalScore[0].Score = 4321;
  ASSERT_TRUE(Save(book));
  TRecordBook loaded;
  EXPECT_EQ(Load(loaded), TRecordLoad::Loaded);
  EXPECT_EQ(loaded.NormalScore[0].Score, 4321);
}

}  // namespace
}  // namespace tabi
