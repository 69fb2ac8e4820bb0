// --warp into the real flow and --trace-scenes: the command line, the game a
// warp starts in each mode, and the trace of a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "app/dump_state.h"
#include "app/main_loop.h"
#include "app/run.h"
#include "app/scene_trace.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "app/warp.h"
#include "app/form.h"
#include "game_copy.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// A stage left out is stored as 0, which WarpTo takes as a Normal Game from the first stage.
TEST(WarpCommandLine, StageIsOptional) {
  struct Case {
    std::vector<std::string> Args;
    bool Ok;
    std::int32_t Stage;
  };
  // An option after the theme, as in "--warp hanabi --headless", must not be taken for the stage.
  // 17 is refused here, before a theme is loaded; the Stage of a refused row is never compared.
  for (const Case& c : {Case{{"--warp", "hanabi"}, true, 0}, Case{{"--warp", "hanabi", "3"}, true, 3},
                        Case{{"--warp", "hanabi", "--headless"}, true, 0}, Case{{"--warp", "hanabi", "17"}, false, 0},
                        Case{{"--warp", "hanabi", "x"}, false, 0}, Case{{"--warp"}, false, 0}}) {
    // Fresh options for each case, so a stage parsed earlier cannot pass for this one's.
    TOptions o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.Args, o, error), c.Ok) << c.Args.size();
    if (c.Ok) {
      EXPECT_EQ(o.WarpTheme, "hanabi");
      EXPECT_EQ(o.WarpStage, c.Stage);
    }
  }
}

struct WarpedGame : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = test::CopyGameDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A skip in SetUp also keeps the test body from running, so the tests can use dir without
    // checking it.
    if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  }
};

TEST_F(WarpedGame, StartsAStageSelectGameOrANormalGameAtTheStageStart) {
  // Put in place before start-up, so the damaged archive is among the stage files from the
  // beginning.
  std::ofstream(dir / "stage" / "broken.bt2", std::ios::binary) << "QDA0 but nothing more";
  platform::TNullPlatform platform;
  TGame g(platform);
  TForm form(g);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(test::StartUp(g, form, dir));
  ::testing::internal::GetCapturedStderr();
  std::string error;
  ASSERT_TRUE(WarpTo(g, "hanabi", 3, error)) << error;
  EXPECT_EQ(g.Session.Mode, ModeStageSelect);
  // Stages count from 1 in a warp and from 0 in the session, so warping to 3 gives 2.
  EXPECT_EQ(g.Session.Stage, 2);
  EXPECT_EQ(g.SceneState.Scene, SceneStageStart);
  EXPECT_EQ(g.Session.Rest, 3);
  EXPECT_GT(g.Playfield.BlocksLeft, 0);
  // The same game is warped again without being ended, so the mode and stage of the first warp
  // must be replaced.
  ASSERT_TRUE(WarpTo(g, "hanabi", 0, error)) << error;
  EXPECT_EQ(g.Session.Mode, ModeNormalGame);
  EXPECT_EQ(g.Session.Stage, 0);
  // A stage the theme does not have, and a theme that is not there.
  EXPECT_FALSE(WarpTo(g, "hanabi", 16, error));
  EXPECT_NE(error.find("stages"), std::string::npos) << error;
  EXPECT_FALSE(WarpTo(g, "nothing", 1, error));
  EXPECT_NE(error.find("no theme \"nothing\""), std::string::npos) << error;
  // A damaged archive: it says so, and why.
  EXPECT_FALSE(WarpTo(g, "broken", 1, error));
  EXPECT_NE(error.find("stage/broken.bt2 is damaged: "), std::string::npos) << error;
  // "damaged: " is 9 characters long, so this asks for at least two more characters after it: a
  // reason, not just the prefix.
  EXPECT_GT(error.size(), error.find("damaged: ") + 10) << error;
  FormDestroy(g, form);
}

// The events a game raised, in order.
class TRaisedEvents final : public TEventSink {
 public:
  std::vector<std::int32_t> Events;
  void SendEventScript(std::int32_t event) override { Events.push_back(event); }
};

// A warp into a Normal Game is the theme select's choice of the theme: the
// same game, the same events, the same music and backwall drawn.
TEST_F(WarpedGame, NormalGameIsTheOneTheThemeSelectStarts) {
  // Two complete games run side by side on the same directory; one is warped, the other is driven
  // through the menu.
  platform::TNullPlatform warpPlatform, menuPlatform;
  TGame warped(warpPlatform), chosen(menuPlatform);
  TForm warpForm(warped), menuForm(chosen);
  TRaisedEvents warpEvents, menuEvents;
  // Sixteen tracks and backwalls to draw from, so that the draws show.
  fs::create_directories(dir / "midi" / "hanabi");
  fs::create_directories(dir / "wall" / "hanabi");
  for (int n = 1; n <= 16; ++n) {
    // The files are empty: only their names are needed for the draw.
    std::ofstream(dir / "midi" / "hanabi" / ("game" + std::to_string(n) + ".mid")) << "";
    std::ofstream(dir / "wall" / "hanabi" / ("wall" + std::to_string(n) + ".bmp")) << "";
  }
  for (auto [g, form, log] :
       {std::tuple{&warped, &warpForm, &warpEvents}, std::tuple{&chosen, &menuForm, &menuEvents}}) {
    ASSERT_TRUE(test::StartUp(*g, *form, dir));
    // Seeded after start-up, so whatever start-up drew no longer counts and both games draw from
    // the same point.
    SeedGenerators(*g, 77);
    // Attached after start-up, so the log holds only what starting the game raises.
    g->EventSink = log;
    g->Settings.BGM = 18;
    g->Settings.BackWall = 19;
    g->Settings.MIDI = g->Settings.Wall = -1;  // the theme's own folders
  }
  std::string error;
  ASSERT_TRUE(WarpTo(warped, "hanabi", 0, error)) << error;

  // Stays -1 when the theme is not listed, which the check below the loop turns into a failure.
  std::int32_t index = -1;
  const auto& entries = chosen.ThemeCatalogue.Entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (ThemeBaseName(entries[i].FileName) == "hanabi") index = static_cast<std::int32_t>(i);
  ASSERT_TRUE(index >= 0 && index < 10);
  chosen.Session.Mode = ModeNormalGame;
  chosen.SceneState.Scene = SceneThemeSelect;
  chosen.Input.PointerX = 40;
  // The rows are 16 high from 56 down, and the press lands 4 into the row: index 2 gives 56 + 32 +
  // 4 = 92. With the index below 10, y is at most 204.
  chosen.Input.PointerY = 56 + 16 * index + 4;
  // Press, poll, then a single pass of the scene, in that order, so that the pass finds the press
  // in the polled input.
  menuForm.FormMouseDown(platform::TMouseButton::Left);
  PollDevice(chosen);
  RunScene(chosen);

  EXPECT_EQ(DumpState(warped), DumpState(chosen));
  EXPECT_EQ(warpEvents.Events, menuEvents.Events);
  EXPECT_EQ(warped.Music.FileName, chosen.Music.FileName);
  // Equal generator states show that both roads made the same draws; an extra draw would show here
  // even if the same track and backwall came out.
  EXPECT_EQ(warped.Cosmetic.State(), chosen.Cosmetic.State());
  EXPECT_EQ(warped.Random.State(), chosen.Random.State());
  FormDestroy(warped, warpForm);
  FormDestroy(chosen, menuForm);
}

TEST_F(WarpedGame, TraceHasALinePerChangeOfScene) {
  TOptions o;
  o.Headless = true;
  o.Autoplay = true;
  o.Seed = 11;
  o.Frames = 4000;
  o.WarpTheme = "hanabi";
  o.WarpStage = 1;
  o.TraceScenesFile = (dir / "trace.txt").string();
  platform::TNullPlatform platform;
  ASSERT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 0);
  std::ifstream in(o.TraceScenesFile);
  using TLine = std::pair<std::int64_t, std::string>;
  std::vector<TLine> lines;
  std::int64_t frame = 0;
  std::string name;
  while (in >> frame >> name) lines.emplace_back(frame, name);
  ASSERT_GE(lines.size(), 4u);
  // The opening scene gets a line at frame 0 although no change led to it.
  EXPECT_EQ(lines[0], TLine(0, "SceneStageStart"));
  // The stage start lasts 60 frames, numbers 0 to 59.
  EXPECT_EQ(lines[1], TLine(60, "SceneServe"));
  EXPECT_EQ(lines[2], TLine(61, "ScenePlay"));  // the autoplay launches at once
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Strictly rising frames mean at most one line for a frame, and the next check rules out a
    // line without a change of scene.
    EXPECT_GT(lines[i].first, lines[i - 1].first);
    EXPECT_NE(lines[i].second, lines[i - 1].second);
    // A search from the back limited to position 0 matches only a prefix.
    EXPECT_EQ(lines[i].second.rfind("Scene", 0), 0u);
  }
}

TEST(SceneNames, AreTheCodesNames) {
  EXPECT_EQ(SceneName(SceneMiss), "SceneMiss");
  EXPECT_EQ(SceneName(SceneStageClear), "SceneStageClear");
  // A code without a name of its own gives "Scene" and its number.
  EXPECT_EQ(SceneName(8), "Scene8");
  EXPECT_EQ(SceneName(200), "Scene200");
}

}  // namespace
}  // namespace tabi
