// Whole headless runs: a recorded run played back ends in the same state.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/form.h"
#include "app/game.h"
#include "app/run.h"
#include "app/startup.h"
#include "content/data_files.h"
#include "platform/file_io.h"
#include "platform/null/null_platform.h"
#include "text_file.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

using test::Slurp;

// Gives each test a directory named after it, so tests do not share settings, records or demos.
// Whatever an earlier run left there is deleted first, which keeps an old block.ini or dump from
// deciding the result.
struct HeadlessRun : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::path(TABI_BINARY_DIR) / "test-runs" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Copy the real data when it has been generated, else stand-ins that
    // only need to exist.
    for (const char* name : DataFiles) {
      const fs::path real = fs::path(TABI_GAME_DIR) / "data" / name;
      if (fs::exists(real))
        fs::copy_file(real, dir / "data" / name);
      else
        std::ofstream(dir / "data" / name) << "x";
    }
  }
  // An autoplayed stage of 2424v03 recorded to demo.txt, its end dumped to rec.json.
  TOptions AutoplayRecording(std::int64_t frames, std::uint64_t seed, std::int32_t stage) const {
    TOptions rec;
    rec.Frames = frames;
    rec.Seed = seed;
    rec.WarpTheme = "2424v03";
    rec.WarpStage = stage;
    rec.Autoplay = true;
    rec.RecordFile = (dir / "demo.txt").string();
    rec.DumpStateFile = (dir / "rec.json").string();
    return rec;
  }
  // Runs in the test's own directory; RunIn takes another one, for tests that compare two
  // directories.
  int Run(TOptions o, std::vector<std::string>* messages = nullptr) { return RunIn(dir, o, messages); }
  static int RunIn(const fs::path& gameDir, TOptions o, std::vector<std::string>* messages = nullptr) {
    o.Headless = true;
    // A new platform for each run, so that no message or other state of one run leaks into the
    // next.
    platform::TNullPlatform platform;
    const int code = RunGame(platform, o, PortableGameDirs(gameDir.string() + "/"));
    // The messages are copied out here because the platform that holds them ends with this
    // function.
    if (messages) *messages = platform.NullSystem().Messages();
    return code;
  }
  // The exit code, and what went to standard error.
  std::pair<int, std::string> RunTelling(const TOptions& o) {
    ::testing::internal::CaptureStderr();
    const int code = Run(o);
    return {code, ::testing::internal::GetCapturedStderr()};
  }
};

TEST_F(HeadlessRun, SameScriptTwiceGivesIdenticalDumps) {
  const std::string script = (dir / "script.txt").string();
  // The temporary stream is closed at the end of the statement, so the script is complete on disk
  // before the run opens it.
  std::ofstream(script) << "tabiwaru-demo 1\nseed 99\nactivate\nwait 30\nframe 40 -20 0\nclick\nwait 10\n"
                           "frame -5 3 -1\npress Escape\nwait 100\n";
  TOptions first;
  first.PlayFile = script;
  first.DumpStateFile = (dir / "a.json").string();
  ASSERT_EQ(Run(first), 0);
  TOptions again = first;
  again.DumpStateFile = (dir / "b.json").string();
  ASSERT_EQ(Run(again), 0);
  // The dumps go to two names, so that the second run cannot overwrite the first and leave a file
  // compared with itself.
  EXPECT_EQ(Slurp(dir / "a.json"), Slurp(dir / "b.json"));
}

TEST_F(HeadlessRun, RecordingReplaysToTheSameDump) {
  if (!fs::exists(fs::path(TABI_GAME_DIR) / "stage" / "2424v03.bt2")) GTEST_SKIP() << "no bundled theme";
  fs::create_directories(dir / "stage");
  fs::copy_file(fs::path(TABI_GAME_DIR) / "stage" / "2424v03.bt2", dir / "stage" / "2424v03.bt2");
  // A stage in play, so that a replay that drifts ends elsewhere.
  const TOptions rec = AutoplayRecording(1500, 5, 2);
  ASSERT_EQ(Run(rec), 0);
  TOptions play;
  // The replay is given neither seed nor theme nor stage nor frame count; it has to get them from
  // the recording.
  play.PlayFile = rec.RecordFile;
  play.DumpStateFile = (dir / "play.json").string();
  ASSERT_EQ(Run(play), 0);
  EXPECT_EQ(Slurp(dir / "rec.json"), Slurp(dir / "play.json"));
  EXPECT_NE(Slurp(dir / "demo.txt").find("seed 5\n"), std::string::npos);
  // Two equal dumps of a game in which nothing happened would prove little, so the recorded run
  // must also have scored.
  EXPECT_EQ(Slurp(dir / "rec.json").find("\"Score\": 0,"), std::string::npos) << "the autoplay scored nothing";
}

// A game that sets a record saves it: a replay must still start from the
// records, the name and the count the recording started from, wherever it is
// watched, and must refuse an archive that is not the one it was played on.
TEST_F(HeadlessRun, ARecordSettingGameReplaysTheSameWhateverTheDiskHolds) {
  if (!fs::exists(fs::path(TABI_GAME_DIR) / "stage" / "hanabi.bt2")) GTEST_SKIP() << "no bundled theme";
  fs::copy(fs::path(TABI_GAME_DIR) / "stage", dir / "stage", fs::copy_options::recursive);
  std::ofstream(dir / "block.ini") << "[Game]\r\nNameEntry=REC\r\nCheck=1\r\n";
  TOptions rec = AutoplayRecording(20000, 5, 1);
  rec.WarpStage = 0;  // a Normal Game: its result is ranked and named
  ASSERT_EQ(Run(rec), 0);
  ASSERT_TRUE(fs::exists(dir / "record" / "2424v03.brf")) << "the recording set no record";
  const fs::path other = dir.string() + "-other";
  fs::remove_all(other);
  fs::copy(dir, other, fs::copy_options::recursive);
  std::ofstream(other / "block.ini") << "[Game]\r\nNameEntry=Other\r\nCheck=0\r\n[Control]\r\nBallSpeed=300\r\n";
  fs::remove(other / "record" / "hanabi.brf");
  TOptions play;
  play.PlayFile = rec.RecordFile;
  for (const fs::path& where : {dir, other}) {
    play.DumpStateFile = (where / "play.json").string();
    ASSERT_EQ(RunIn(where, play), 0) << where;
    EXPECT_EQ(Slurp(dir / "rec.json"), Slurp(where / "play.json")) << where;
  }
  // Another archive of the name (a byte more, still one the game loads): one
  // line, status 2, no frame played.
  std::ofstream(other / "stage" / "2424v03.bt2", std::ios::app | std::ios::binary) << 'X';
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunIn(other, play), 2);
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "tabiwaru: " + play.PlayFile + ": the theme archive 2424v03.bt2 differs from the one it was recorded with\n");
}

// Random music and backwalls pick from what the directories hold; play must
// not depend on it.
TEST_F(HeadlessRun, DemoPlaysTheSameWithoutTheThemesMusicAndBackwalls) {
  const fs::path game = TABI_GAME_DIR;
  if (!fs::exists(game / "stage" / "2424v03.bt2")) GTEST_SKIP() << "the game directory is not built";
  for (const char* sub : {"stage", "midi", "wall"}) fs::copy(game / sub, dir / sub, fs::copy_options::recursive);
  std::ofstream(dir / "block.ini") << "[Graphic]\r\nBackWall=19\r\nWall=-1\r\n[Audio]\r\nBGM=18\r\nMIDI=-1\r\n";
  const fs::path bare = dir.string() + "-bare";
  fs::remove_all(bare);
  fs::copy(dir, bare, fs::copy_options::recursive);
  for (const char* sub : {"midi", "wall"}) {
    fs::remove_all(bare / sub / "2424v03");
    fs::create_directory(bare / sub / "2424v03");
  }
  const TOptions rec = AutoplayRecording(3000, 42, 1);
  ASSERT_EQ(Run(rec), 0);
  TOptions play;
  play.PlayFile = rec.RecordFile;
  play.DumpStateFile = (dir / "play.json").string();
  ASSERT_EQ(RunIn(bare, play), 0);
  // The cosmetic generator drew for the pictures and tracks there were: its
  // state is the one line allowed to differ.
  const auto withoutCosmetic = [](std::string dump) {
    const auto at = dump.find("  \"Cosmetic\"");
    return at == std::string::npos ? dump : dump.erase(at, dump.find('\n', at) - at);
  };
  EXPECT_EQ(withoutCosmetic(Slurp(dir / "rec.json")), withoutCosmetic(Slurp(dir / "play.json")));
  EXPECT_NE(Slurp(dir / "demo.txt").find("set BGM 18\n"), std::string::npos);
}

// A watched demo from before PointerSpeed plays at its default, whatever the player's is;
// here 300 would take the pointer past "Normal Game".
TEST_F(HeadlessRun, AWatchedDemoPlaysNewerSettingsAtTheirDefaults) {
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << "tabiwaru-demo 1\nseed 3\nactivate\nwait 30\nframe 0 -4\nclick\nwait 10\n";
  TOptions play;
  play.PlayFile = script;
  play.DumpStateFile = (dir / "a.json").string();
  ASSERT_EQ(Run(play), 0);
  std::ofstream(dir / "block.ini") << "[Control]\r\nPointerSpeed=300\r\n";
  play.DumpStateFile = (dir / "b.json").string();
  ASSERT_EQ(Run(play), 0);
  EXPECT_NE(Slurp(dir / "a.json").find("\"Scene\": 1,"), std::string::npos) << "the click opened the theme select";
  EXPECT_EQ(Slurp(dir / "a.json"), Slurp(dir / "b.json"));
}

TEST_F(HeadlessRun, MissingDataFileEndsTheStartInOrder) {
  fs::remove(dir / "data" / "1up.wav");
  TOptions o;
  o.Frames = 10;
  // A start that fails returns 1, whereas a demo or output path that cannot be used returns 2 in
  // the tests below.
  EXPECT_EQ(Run(o), 1);
}

// A run that ends by itself or plays a file has nobody to close the box.
TEST_F(HeadlessRun, AStartUpBoxClosesItselfOnlyInARunNobodySitsAt) {
  fs::remove(dir / "data" / "1up.wav");
  std::ofstream(dir / "demo.txt") << "tabiwaru-demo 1\nseed 1\nframe\n";
  const std::string demo = (dir / "demo.txt").string();
  struct TCase {
    const char* name;
    TOptions options;
    std::uint32_t closeMs;
  };
  TOptions frames, script, play, timedemo, player, recording;
  frames.Frames = 10;
  script.ScriptFile = demo;
  play.PlayFile = demo;
  timedemo.TimedemoFile = demo;
  recording.RecordFile = (dir / "out.txt").string();
  for (const TCase& c :
       {TCase{"--frames", frames, UnattendedMessageBoxMs}, TCase{"--script", script, UnattendedMessageBoxMs},
        TCase{"--play", play, UnattendedMessageBoxMs}, TCase{"--timedemo", timedemo, UnattendedMessageBoxMs},
        TCase{"a player's run", player, 0}, TCase{"a player's recording", recording, 0}}) {
    TOptions o = c.options;
    o.Headless = true;
    platform::TNullPlatform platform;
    EXPECT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 1) << c.name;
    EXPECT_EQ(platform.NullSystem().MessageCloseMs(), std::vector<std::uint32_t>{c.closeMs}) << c.name;
  }
}

TEST_F(HeadlessRun, BrokenDemoIsAClearError) {
  // The header is good but the frame line has four numbers where the script in the first test
  // gives three, so the parser has to reject the line itself.
  std::ofstream(dir / "bad.txt") << "tabiwaru-demo 1\nframe 1 2 3 4\n";
  TOptions o;
  o.PlayFile = (dir / "bad.txt").string();
  EXPECT_EQ(Run(o), 2);
}

#ifndef _WIN32  // Windows has no FIFO among its files
TEST_F(HeadlessRun, ABlockIniThatCannotBeReadIsToldOnceAndLeftAlone) {
  // A FIFO with no writer blocks a plain open for reading, so a game that did not check the file
  // type first would hang this test.
  ASSERT_EQ(mkfifo((dir / "block.ini").c_str(), 0600), 0);  // opened plainly, it would wait for ever
  TOptions o;
  o.Frames = 30;
  std::vector<std::string> messages;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run(o, &messages), 0);
  ::testing::internal::GetCapturedStderr();
  // Exactly one message for the whole run: the exit must not complain a second time about the same
  // file.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("block.ini: it is not a regular file"), std::string::npos) << messages[0];
  // The file type is asked without opening the FIFO. Had the exit saved settings over it, a
  // regular file would stand here.
  EXPECT_EQ(fs::symlink_status(dir / "block.ini").type(), fs::file_type::fifo);
}
#endif

// Readable again by the exit (the player fixed it, the disk recovered): the
// game still holds only defaults, so the file is left as it is.
TEST_F(HeadlessRun, ABlockIniUnreadableAtStartIsNotReplacedLaterInTheRun) {
  // A directory under the name of block.ini makes it unreadable as a file on every platform,
  // without touching permissions.
  fs::create_directories(dir / "block.ini");
  platform::TNullPlatform platform;
  TGame game(platform);
  game.Dirs = PortableGameDirs(dir.string() + "/");
  TForm form(game);
  FormCreate(game);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(DDDD1Init(game, form));
  // The swap comes after the start has failed to read the settings and before FormDestroy, the
  // point at which they would be saved.
  fs::remove_all(dir / "block.ini");
  std::ofstream(dir / "block.ini", std::ios::binary) << "[Game]\r\nCheck=25\r\n";
  FormDestroy(game, form);
  ::testing::internal::GetCapturedStderr();
  // A save would have filled the file with defaults, so identical bytes show that the player's own
  // content survived.
  EXPECT_EQ(Slurp(dir / "block.ini"), "[Game]\r\nCheck=25\r\n");
}

TEST_F(HeadlessRun, OutputPathsAreCheckedBeforeTheFirstFrame) {
  for (const bool record : {false, true}) {
    TOptions o;
    o.Frames = 100000000;  // far longer than a test may take: the run must not start
    (record ? o.RecordFile : o.DumpStateFile) = (dir / "no" / "such" / "file.txt").string();
    const auto [code, said] = RunTelling(o);
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find(record ? "--record" : "--dump-state"), std::string::npos) << said;
    EXPECT_NE(said.find("does not exist"), std::string::npos) << said;
    // A run that had started would have written its settings at exit, so a missing block.ini shows
    // that it was refused beforehand.
    EXPECT_FALSE(fs::exists(dir / "block.ini"));
  }
}

TEST_F(HeadlessRun, LeftoversOfAKilledSaveGoAtStart) {
  fs::create_directories(dir / "record");
  // Three names carry a number pair before .tmp, as an interrupted save leaves them; mine.tmp does
  // not, and stands for a file of the player's.
  for (const fs::path& p : {dir / "block.ini.99999999-0.tmp", dir / "snap0.bmp.99999999-1.tmp",
                            dir / "record" / "hanabi.brf.99999999-2.tmp", dir / "mine.tmp"})
    std::ofstream(p) << "half";
  TOptions o;
  o.Frames = 1;
  ASSERT_EQ(Run(o), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".tmp") left.push_back(e.path().filename().string());
  // The search covers subdirectories too, so the leftover under record must be gone as well, while
  // the player's file is kept.
  EXPECT_EQ(left, std::vector<std::string>{"mine.tmp"});
}

TEST_F(HeadlessRun, ADemoFileOverTheSizeLimitIsAClearError) {
  const fs::path big = dir / "big.txt";
  std::ofstream(big) << "tabiwaru-demo 1\n";
  // Growing the file to one byte past the limit tests the boundary itself. The valid header above
  // leaves the size as the reason for the refusal.
  fs::resize_file(big, MaxDemoFileSize + 1);
  TOptions o;
  o.PlayFile = big.string();
  const auto [code, said] = RunTelling(o);
  EXPECT_EQ(code, 2);
  EXPECT_NE(said.find("larger than"), std::string::npos) << said;
}

}  // namespace
}  // namespace tabi
