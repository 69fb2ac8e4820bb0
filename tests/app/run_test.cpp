// Whole headless runs: a recorded run played back ends in the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run.h"
#include "app/startup.h"
#include "content/data_files.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  int Run(TOptions o) { return RunIn(dir, o); }
  static int RunIn(const fs::path& gameDir, TOptions o) {
    o.Headless = true;
    platform::TNullPlatform platform;
    return RunGame(platform, o, gameDir.string() + "/");
  }
};

TEST_F(HeadlessRun, SameScriptTwiceGivesIdenticalDumps) {
  const std::string script = (dir / "script.txt").string();
  std::ofstream(script) << "tabiwaru-demo 1\nseed 99\nactivate\nwait 30\nframe 40 -20 0\nclick\nwait 10\n"
                           "frame -5 3 -1\npress Escape\nwait 100\n";
  TOptions first;
  first.PlayFile = script;
  first.DumpStateFile = (dir / "a.json").string();
  ASSERT_EQ(Run(first), 0);
  TOptions again = first;
  again.DumpStateFile = (dir / "b.json").string();
  ASSERT_EQ(Run(again), 0);
  EXPECT_EQ(Slurp(dir / "a.json"), Slurp(dir / "b.json"));
}

TEST_F(HeadlessRun, RecordingReplaysToTheSameDump) {
  if (!fs::exists(fs::path(TABI_GAME_DIR) / "stage" / "2424v03.bt2")) GTEST_SKIP() << "no bundled theme";
  fs::create_directories(dir / "stage");
  fs::copy_file(fs::path(TABI_GAME_DIR) / "stage" / "2424v03.bt2", dir / "stage" / "2424v03.bt2");
  // A stage in play, so that a replay that drifts ends elsewhere.
  TOptions rec;
  rec.Frames = 1500;
  rec.Seed = 5;
  rec.WarpTheme = "2424v03";
  rec.WarpStage = 2;
  rec.Autoplay = true;
  rec.RecordFile = (dir / "demo.txt").string();
  rec.DumpStateFile = (dir / "rec.json").string();
  ASSERT_EQ(Run(rec), 0);
  TOptions play;
  play.PlayFile = rec.RecordFile;
  play.DumpStateFile = (dir / "play.json").string();
  ASSERT_EQ(Run(play), 0);
  EXPECT_EQ(Slurp(dir / "rec.json"), Slurp(dir / "play.json"));
  EXPECT_NE(Slurp(dir / "demo.txt").find("seed 5\n"), std::string::npos);
  EXPECT_EQ(Slurp(dir / "rec.json").find("\"Score\": 0,"), std::string::npos) << "the autoplay scored nothing";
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
  TOptions rec;
  rec.Frames = 3000;
  rec.Seed = 42;
  rec.WarpTheme = "2424v03";
  rec.WarpStage = 1;
  rec.Autoplay = true;
  rec.RecordFile = (dir / "demo.txt").string();
  rec.DumpStateFile = (dir / "rec.json").string();
  ASSERT_EQ(Run(rec), 0);
  TOptions play;
  play.PlayFile = rec.RecordFile;
  play.DumpStateFile = (dir / "play.json").string();
  ASSERT_EQ(RunIn(bare, play), 0);
  EXPECT_EQ(Slurp(dir / "rec.json"), Slurp(dir / "play.json"));
  EXPECT_NE(Slurp(dir / "demo.txt").find("set BGM 18\n"), std::string::npos);
}

TEST_F(HeadlessRun, MissingDataFileEndsTheStartInOrder) {
  fs::remove(dir / "data" / "1up.wav");
  TOptions o;
  o.Frames = 10;
  EXPECT_EQ(Run(o), 1);
}

TEST_F(HeadlessRun, BrokenDemoIsAClearError) {
  std::ofstream(dir / "bad.txt") << "tabiwaru-demo 1\nframe 1 2 3 4\n";
  TOptions o;
  o.PlayFile = (dir / "bad.txt").string();
  EXPECT_EQ(Run(o), 2);
}

}  // namespace
}  // namespace tabi
