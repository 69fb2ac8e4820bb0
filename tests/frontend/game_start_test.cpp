// StartGame with a stage set held in memory (not the catalogue's archive):
// the stages it plays, and a retry that plays them again.
#include "flow_fixture.h"
#include "frontend/game_start.h"

namespace tabi::test {
namespace {

using GameStart = FlowFixture;

TEST_F(GameStart, PlaysAStageSetHeldInMemoryAndItsRetryToo) {
  OneBlockEverywhere();  // what the session's theme holds: one block a stage
  TTheme edited = Game.Theme;
  for (const std::int32_t x : {2, 4, 6}) {
    edited.Kinds[3][x][2] = 0;
    edited.Variants[3][x][2] = 0;
    edited.Shapes[3][x][2] = ShapeSingle;
  }
  TScreen screen = Screen();
  tabi::StartGame(
      screen, {.Mode = ModeStageSelect, .Theme = {.Index = -1, .Stages = &edited, .WritesRecords = false}, .Stage = 3});
  EXPECT_EQ(Scene().Scene, SceneStageStart);
  EXPECT_EQ(Session().Mode, ModeStageSelect);
  EXPECT_EQ(Session().Theme, -1);
  EXPECT_EQ(Session().Stage, 3);
  EXPECT_EQ(Playfield().BlocksLeft, 4);
  EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventExplain});

  Session().Rest = 0;
  ToPlay();
  Session().Score = 0;
  Playfield().Cells(2, 2).Hits = -1;  // a block broken in the lost game
  DropMainBall();
  Frame();
  ASSERT_TRUE(RunUntil(SceneRetry, 80));
  Events.Sent.clear();
  Click();  // the pointer is on "Yes"
  Frame();
  EXPECT_EQ(Scene().Scene, SceneStageStart);
  EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventRetry});
  EXPECT_EQ(Session().Theme, -1);
  EXPECT_EQ(Session().Stage, 3);
  EXPECT_EQ(Playfield().BlocksLeft, 4) << "the edited stage set up afresh";
  EXPECT_FALSE(Session().WritesRecords) << "a retry keeps what its game may write";
}

}  // namespace
}  // namespace tabi::test
