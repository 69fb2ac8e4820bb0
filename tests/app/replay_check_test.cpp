// A record's replay played again: it achieves what it claims, and an edit of
// its claim or its input, or another archive, is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay_check.h"
#include "app/form.h"
#include "app/run.h"
#include "core/failure.h"
#include "game_copy.h"
#include "platform/null/null_platform.h"
#include "text_file.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using test::Slurp;

// The platform is built afresh for each call, so no input, clock or message from an earlier check
// or from the recording run can reach this one. Only the files under gameDir are shared between
// calls.
TReplayCheck CheckIn(const fs::path& gameDir, const fs::path& file) {
  platform::TNullPlatform platform;
  return CheckReplay(platform, PortableGameDirs(gameDir.string() + "/"), file.string());
}

// The line of text that starts with start replaced by line.
std::string ReplacedLine(std::string text, const std::string& start, const std::string& line, int which = 1) {
  // Each round looks for a newline followed by start, so a match in mid-line does not count, and
  // neither does the very first line of the text. With which = 2 the second round begins past the
  // first match. Too few matches give an empty string, which the callers assert against.
  std::size_t at = 0;
  for (int n = 0; n < which; ++n) {
    at = text.find("\n" + start, at + 1);
    if (at == std::string::npos) return "";
  }
  // Both newlines around the line stay. In "a\nseed 5\nb" with start "seed", at is 1 and end is 8,
  // so 6 characters from index 2 are replaced.
  const std::size_t end = text.find('\n', at + 1);
  return text.replace(at + 1, end - at - 1, line);
}

TEST(ReplayCheck, ARecordsReplayVerifiesAndEveryEditIsCaught) {
  const fs::path dir = test::CopyGameDirectory("replay-check");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  // An autoplayed first stage of the Stage Select: its best score and time are set.
  TOptions rec;
  rec.Headless = true;
  rec.Frames = 3000;
  rec.Seed = 5;
  rec.WarpTheme = "2424v03";
  rec.WarpStage = 1;
  rec.Autoplay = true;
  platform::TNullPlatform platform;
  ASSERT_EQ(RunGame(platform, rec, PortableGameDirs(dir.string() + "/")), 0);
  std::vector<fs::path> replays;
  for (const auto& e : fs::directory_iterator(dir / "record" / "2424v03")) replays.push_back(e.path());
  // Directory iteration has no set order; sorting is what makes replays[0] the score replay.
  std::sort(replays.begin(), replays.end());
  ASSERT_EQ(replays.size(), 2u) << "the stage's best score and best time, each with its replay";
  EXPECT_EQ(replays[0].filename().string().substr(0, 15), "stage-score-01-");
  EXPECT_EQ(Slurp(replays[0]), Slurp(replays[1])) << "one game set both";

  const TReplayCheck good = CheckIn(dir, replays[0]);
  // This has to be an ASSERT: the lines below dereference Claimed and Achieved.
  ASSERT_TRUE(good.Agrees()) << ReplayCheckText(good);
  EXPECT_EQ(good.Achieved->Score, good.Claimed->Score);
  EXPECT_NE(ReplayCheckText(good).find("verified: the game played again"), std::string::npos);

  const std::string text = Slurp(replays[0]);
  const TReplayClaim& c = *good.Claimed;
  // The prefix both finds the claim line and begins its replacement, so the first edit changes the
  // score alone, by one.
  const std::string claim = "claim 2424v03.bt2 upright 2 0 ";
  const struct {
    const char* Edit;
    std::string Text;
  } edits[] = {
      {"the score claimed", ReplacedLine(text, claim,
                                         claim + std::to_string(c.Score + 1) + " " + std::to_string(c.Time) + " " +
                                             std::to_string(c.Broken) + " " + std::to_string(c.MaxHit))},
      {"a row claimed", ReplacedLine(text, "claimrow stage-time", "claimrow stage-time 2")},
      {"a click of the input", ReplacedLine(text, "mousedown left", "mousedown right", 2)},
      {"input cut short", text.substr(0, text.rfind("\nframe") + 1)},
  };
  for (const auto& e : edits) {
    // An edit whose pattern is not found comes out empty, the cut included: rfind then gives npos,
    // and adding 1 wraps it to 0. Without these two asserts such an edit could pass as caught.
    ASSERT_FALSE(e.Text.empty()) << e.Edit;
    ASSERT_NE(e.Text, text) << e.Edit;
    const fs::path edited = dir / "edited.demo";
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // CheckIn reads it.
    std::ofstream(edited, std::ios::binary) << e.Text;
    const TReplayCheck check = CheckIn(dir, edited);
    EXPECT_FALSE(check.Agrees()) << e.Edit << "\n" << ReplayCheckText(check);
    EXPECT_NE(ReplayCheckText(check).find("NOT verified: "), std::string::npos) << e.Edit;
  }

  // The same replay on another archive of the name.
  std::ofstream(dir / "stage" / "2424v03.bt2", std::ios::app | std::ios::binary) << 'X';
  // This comes last because the archive in dir is now changed for good. The replay itself is the
  // unedited one that verified above.
  const TReplayCheck other = CheckIn(dir, replays[0]);
  EXPECT_FALSE(other.Played);
  EXPECT_EQ(other.Problem, "the theme archive 2424v03.bt2 differs from the one it was recorded with");
}

// Watched over a game, a replay leaves the game where it was; a damaged one,
// or one on another archive, is told and leaves it too.
TEST(ReplayCheck, AReplayWatchedOverTheGameLeavesItWhereItWas) {
  const fs::path dir = test::CopyGameDirectory("replay-over");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  const std::string replay = Slurp(fs::path(TABI_SOURCE_DIR) / "tests" / "data" / "demos" / "pause-options.demo");
  platform::TNullPlatform platform;
  TGame g(platform);
  TForm form(g);
  ASSERT_TRUE(test::StartUp(g, form, dir));
  g.SceneState.Scene = SceneRecords;
  g.SceneState.RecordsPage = 5;
  g.Session.Theme = 1;
  // Empties the list of failures left by the start, so that the counts below belong to the watched
  // replay alone.
  TakeFailures();
  const struct {
    const char* What;
    std::string Text;
    bool Played;
  } cases[] = {
      {"a whole replay", replay, true},
      {"a damaged one", replay.substr(0, replay.size() / 2) + "frame x\n", false},
      {"one of another archive", ReplacedLine(replay, "seed", "archive 2424v03.bt2 0123456789abcdef\nseed 11"), false},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.Text.empty()) << c.What;
    // Read again for each case, as all three share one game and the whole replay raises the count.
    const std::int64_t watched = g.ReplaysWatched;
    EXPECT_EQ(WatchReplayOver(g, form, c.Text), c.Played) << c.What;
    EXPECT_EQ(g.ReplaysWatched, watched + (c.Played ? 1 : 0)) << c.What;
    EXPECT_EQ(g.SceneState.Scene, SceneRecords) << c.What;
    EXPECT_EQ(g.SceneState.RecordsPage, 5) << c.What;
    EXPECT_EQ(g.Session.Theme, 1) << c.What;
    EXPECT_FALSE(platform.System().Terminated()) << c.What;
    const auto told = TakeFailures();
    EXPECT_EQ(told.size(), c.Played ? 0u : 1u) << c.What;
    // The size check above does not stop the test, so an empty list must not be indexed.
    if (!told.empty()) {
      EXPECT_EQ(told[0].Kind, TFailure::ReplayUnplayable) << c.What;
    }
  }
}

}  // namespace
}  // namespace tabi
