// The flow of a game through its screens: stage start, serve, play's end
// checks, the miss, the result, the stage clear and the ranking.
#include "flow_fixture.h"

namespace tabi::test {
namespace {

using StageFlow = FlowFixture;

// Steps through the fly-in by exact frame counts: one frame to look at the cells on their way, 58
// more to the last frame of the stage start, and the sixtieth to arrive in the serve.
TEST_F(StageFlow, FlyInBringsEveryBlockHomeWholeInSixtyFrames) {
  OneBlockEverywhere();
  Block(0, 3, 3, 3, 0, ShapeTallTop);
  Block(0, 3, 4, 3, 0, ShapeTallBottom);
  Block(0, 7, 9, 4, 0, ShapeWideLeft);
  Block(0, 8, 9, 4, 0, ShapeWideRight);
  StartGame(ModeNormalGame);
  Frame();
  auto& cells = Playfield().Cells;
  // Each entry names one half of a two-cell block and then its partner. Both halves need the same
  // velocity, or the block would fly in torn apart.
  for (auto [x, y, px, py] : {std::array{3, 4, 3, 3}, std::array{8, 9, 7, 9}}) {
    EXPECT_EQ(cells(x, y).VX, cells(px, py).VX);
    EXPECT_EQ(cells(x, y).VY, cells(px, py).VY);
  }
  // One frame in, every cell of the area is 59 steps away from home, never at rest.
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = cells(x, y);
      ASSERT_TRUE(c.VX != 0 || c.VY != 0) << x << "," << y;
      ASSERT_LE(std::abs(c.VX), 3);
      // Home is 16 + 8 * x, and each frame takes VX off the distance. Column 2 with a VX of -3
      // stands at 32 - 177 = -145 after the first frame and reaches 32 after 59 more.
      ASSERT_EQ(c.X, 16 + 8 * x + 59 * c.VX);
    }
  Frames(58);
  EXPECT_EQ(Scene().Scene, SceneStageStart);
  Frame();
  EXPECT_EQ(Scene().Scene, SceneServe);
  EXPECT_EQ(Scene().SceneTimer, 0);
  // Every cell of the grid is checked, since one off by a single step would stay beside its place
  // for the whole stage.
  for (std::int32_t x = 0; x < GridColumns; ++x)
    for (std::int32_t y = 0; y < GridRows; ++y)
      ASSERT_EQ(TPoint(cells(x, y).X, cells(x, y).Y), TPoint(16 + 8 * x, 16 + 8 * y));
}

TEST_F(StageFlow, EscapeDuringTheFlyInPausesOnTheFirstServeFrame) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame);
  Frames(10);
  Input().BackRequest = true;
  ASSERT_TRUE(RunUntil(SceneServe));
  EXPECT_TRUE(Input().BackRequest);  // the fly-in left it alone
  Frame();
  EXPECT_EQ(Scene().Scene, ScenePause);
  EXPECT_EQ(Scene().ReturnScene, SceneServe);
  // Opening the pause spends the request, which would otherwise resume the game a frame later. It
  // also moves the pointer onto "Restart".
  EXPECT_FALSE(Input().BackRequest);
  EXPECT_EQ(TPoint(Input().PointerX, Input().PointerY), TPoint(84, 100));
}

// Loses two balls in one game. The first takes Rest from 1 to 0 and the stage starts again; the
// second finds nothing left, keeps Rest at 0 rather than going below it, and ends the game.
// ReturnScene is already decided when the miss begins.
TEST_F(StageFlow, RestCountsDownToNoChanceAndTheEndOfTheGame) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame);
  Session().Rest = 1;
  struct Case {
    std::int32_t Rest;
    TScene Return;
    TGameEvent Event;
  };
  for (const Case c : {Case{0, SceneStageStart, EventMiss}, Case{0, SceneRetry, EventNotClear}}) {
    ToPlay();
    DropMainBall();
    Events.Sent.clear();
    Frame();
    ASSERT_EQ(Scene().Scene, SceneMiss);
    EXPECT_EQ(Session().Rest, c.Rest);
    EXPECT_EQ(Scene().ReturnScene, c.Return);
    EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{c.Event});
    // The miss stays up for 74 frames after the one that opened it, and the next frame leaves it.
    Frames(74);
    EXPECT_EQ(Scene().Scene, SceneMiss);
    Frame();
    if (c.Return == SceneStageStart) {
      EXPECT_EQ(Scene().Scene, SceneStageStart);
    }
  }
  // Game over in a Normal Game that placed nowhere (no score, no block): the retry question.
  EXPECT_EQ(Scene().Scene, SceneRetry);
}

TEST_F(StageFlow, GameOverRanksANormalGameAndSendsAStageSelectGameToTheRetry) {
  OneBlockEverywhere();
  for (const std::uint8_t mode : {ModeNormalGame, ModeStageSelect}) {
    StartGame(mode);
    Session().Rest = 0;
    ToPlay();
    Session().Score = 5000;  // beats the default 100s
    DropMainBall();
    Frame();
    // Emptied after the ball is lost, so the event of the miss itself is not in the lists checked
    // below.
    Events.Sent.clear();
    ASSERT_TRUE(RunUntil(mode == ModeNormalGame ? SceneNameEntry : SceneRetry, 80)) << int{mode};
    if (mode == ModeNormalGame) {
      EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventNewRecord});
      EXPECT_EQ(Session().ScoreRank, 0);
      EXPECT_EQ(Session().TimeRank, RecordNotPlaced);  // not cleared: no time rank
      EXPECT_EQ(TPoint(Input().PointerX, Input().PointerY), TPoint(260, 188));
    } else {
      // The same 5000 points send no event here: a stage select game that ends without a clear
      // enters no record.
      EXPECT_TRUE(Events.Sent.empty());
      EXPECT_EQ(TPoint(Input().PointerX, Input().PointerY), TPoint(76, 100));
    }
  }
}

// Play checks the lost ball before the clear, and both count. With 2 rests one is taken and the
// miss is sent; with 0 nothing is taken and EventNotClear is sent. In both cases EventClear
// follows and the result screen wins over the miss.
TEST_F(StageFlow, BallLostAndLastBlockBrokenInOneFrameCostsALifeButClears) {
  OneBlockEverywhere();
  for (const std::int32_t rest : {2, 0}) {
    StartGame(ModeNormalGame);
    Session().Rest = rest;
    ToPlay();
    DropMainBall();
    ClearStage();
    Events.Sent.clear();
    Frame();
    EXPECT_EQ(Scene().Scene, SceneResult);
    EXPECT_EQ(Session().Rest, rest > 0 ? rest - 1 : 0);
    const std::vector<std::int32_t> want{rest > 0 ? EventMiss : EventNotClear, EventClear};
    EXPECT_EQ(Events.Sent, want);
  }
}

// The miss takes precedence over Escape. Were the pause to open here, play would resume with the
// ball still lost and take a second rest, 3 to 2 and then to 1.
TEST_F(StageFlow, PauseInTheFrameOfALostBallDoesNotCostASecondLife) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame);
  ToPlay();
  DropMainBall();
  Input().BackRequest = true;
  Frame();
  EXPECT_EQ(Scene().Scene, SceneMiss);
  EXPECT_EQ(Session().Rest, 2);
  ASSERT_TRUE(RunUntil(SceneStageStart, 80));
  // The request does not outlive the miss, so the stage that starts again is not paused at its
  // first serve.
  EXPECT_FALSE(Input().BackRequest);
  EXPECT_EQ(Session().Rest, 2);
}

// Here the pause does open first, unlike with a lost ball. The stage still has no blocks when play
// resumes, so the next play frame finds the clear again and nothing is lost by the wait.
TEST_F(StageFlow, PauseOnAClearResumesIntoTheResult) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame);
  ToPlay();
  ClearStage();
  Input().BackRequest = true;
  Frame();
  ASSERT_EQ(Scene().Scene, ScenePause);
  Input().BackRequest = true;
  Frame();
  ASSERT_EQ(Scene().Scene, ScenePlay);
  Frame();
  EXPECT_EQ(Scene().Scene, SceneResult);
}

TEST_F(StageFlow, BonusIsPaidFiveHundredAFrameAndAConfirmPaysTheRest) {
  OneBlockEverywhere();
  for (const bool confirm : {false, true}) {
    StartGame(ModeNormalGame);
    ToPlay();
    ClearStage();
    Frame();
    ASSERT_EQ(Scene().Scene, SceneResult);
    Click();
    Frame();
    // The button that closed the result is let go before the count, so that only the click made
    // below can confirm it.
    Release();
    ASSERT_EQ(Scene().Scene, SceneStageClear);
    // The bonus is replaced once the count's screen is up, which makes the arithmetic independent
    // of how long the play took.
    Session().TimeBonus = 3000;
    Session().Score = 100;
    const std::int32_t stage = Session().Stage;
    // The first frame pays 500 and the confirm pays the other 2500 in one go: 100 + 500 + 2500 =
    // 3100, the same total as waiting.
    if (confirm) {
      Frame();
      Click();
      Frame();
      EXPECT_EQ(Session().Score, 3100);
      EXPECT_EQ(Scene().Scene, SceneStageStart);
      continue;
    }
    // 3000 takes six frames at 500 each. The first five stay on this screen and bring the score to
    // 2600; the sixth pays the last 500 and moves on within the same frame.
    for (std::int32_t i = 1; i <= 5; ++i) {
      Frame();
      ASSERT_EQ(Scene().Scene, SceneStageClear) << i;
      EXPECT_EQ(Session().Score, 100 + 500 * i);
    }
    Events.Sent.clear();
    Frame();
    EXPECT_EQ(Session().Score, 3100);
    EXPECT_EQ(Scene().Scene, SceneStageStart);
    EXPECT_EQ(Session().Stage, stage + 1);
    EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventExplain});
  }
}

TEST_F(StageFlow, FullGaugeGivesABallBelowFiveRests) {
  OneBlockEverywhere();
  struct Case {
    std::int32_t Rest, Gauge, WantRest, WantGauge;
  };
  // A gauge of 10 is full: with 2 rests it becomes a third and empties, with 5 rests it stays full
  // and unspent. At 9 nothing happens.
  for (const Case c : {Case{2, 10, 3, 0}, Case{5, 10, 5, 10}, Case{2, 9, 2, 9}}) {
    StartGame(ModeNormalGame);
    ToPlay();
    ClearStage();
    Frame();
    Click();
    Frame();
    Release();
    Session().Rest = c.Rest;
    Session().LifeGauge = c.Gauge;
    // With no bonus to pay the count ends in its first frame, and the gauge is exchanged on the
    // way to the next stage.
    Session().TimeBonus = 0;
    Frame();
    ASSERT_EQ(Scene().Scene, SceneStageStart);
    EXPECT_EQ(Session().Rest, c.WantRest);
    EXPECT_EQ(Session().LifeGauge, c.WantGauge);
  }
}

TEST_F(StageFlow, ClearingTheLastStageOfAThemeOfThreeEndsTheTheme) {
  OneBlockEverywhere();
  // Stages count from 0, so a last index of 2 makes the theme of three, and the game below starts
  // on its final stage.
  SetLastStage(2);
  StartGame(ModeNormalGame, 2);
  ToPlay();
  Session().Score = 0;  // places nowhere but NormalTime, which a full clear enters
  Session().PlayTime = 99999999;
  ClearStage();
  Frame();
  Click();
  Frame();
  Release();
  ASSERT_EQ(Scene().Scene, SceneStageClear);
  Session().TimeBonus = 0;
  // Cleared a second time, because points gained since the first could place the game and lead to
  // the name entry.
  Session().Score = 0;
  Frame();
  // Too slow for NormalTime and no score: not placed, so the scatter.
  EXPECT_EQ(Scene().Scene, SceneScatter);
  EXPECT_EQ(Session().Stage, 2);
  EXPECT_EQ(Session().TimeRank, RecordNotPlaced);

  // The same clear with its real, short time. It places, and only then does Stage become
  // ClearedStage; the run above kept 2.
  StartGame(ModeNormalGame, 2);
  ToPlay();
  ClearStage();
  Frame();
  Click();
  Frame();
  Release();
  Session().TimeBonus = 0;
  Frame();
  EXPECT_EQ(Scene().Scene, SceneNameEntry);
  EXPECT_EQ(Session().Stage, ClearedStage);
  EXPECT_EQ(Session().TimeRank, 0);  // a cleared theme enters the time table
}

// Escape during the bonus count ends with the count, also after a theme's last stage, where
// the scatter would have carried it to the title and quit the program.
TEST_F(StageFlow, EscapeDuringTheBonusCountIsDroppedWhenTheCountEnds) {
  OneBlockEverywhere();
  SetLastStage(2);
  // Every row is filled with values that these runs cannot beat, so the last stage leads to the
  // scatter and not to the name entry.
  for (auto* table : {&Game.RecordBook.NormalScore, &Game.RecordBook.NormalTime, &Game.RecordBook.NormalBroken})
    for (auto& row : *table) row = TNormalRecord{{'a'}, {}, 99999999, ClearedStage, 99999, 1};  // places nowhere
  for (const std::int32_t stage : {1, 2}) {
    StartGame(ModeNormalGame, stage);
    ToPlay();
    ClearStage();
    Frame();
    Click();
    Frame();
    Release();
    ASSERT_EQ(Scene().Scene, SceneStageClear);
    // Two frames of counting: one is run before Escape arrives, the next pays the rest and ends
    // the count. The second of the two frames below already belongs to the following screen.
    Session().TimeBonus = 1000;
    Session().Score = 0;
    Frame();
    Input().BackRequest = true;
    Frames(2);
    EXPECT_FALSE(Input().BackRequest) << stage;
    if (stage == 1) {
      EXPECT_EQ(Scene().Scene, SceneStageStart);
      continue;
    }
    ASSERT_EQ(Scene().Scene, SceneScatter);
    ASSERT_TRUE(RunUntil(SceneTitle));
    // A request that slipped through would act on the title, so a few frames are given to it
    // before the program is checked to be still running.
    Frames(3);
    EXPECT_EQ(Scene().Scene, SceneTitle);
    EXPECT_FALSE(Platform.System().Terminated());
  }
}

// Plays the stage twice, first against a time that any clear beats and then against one that none
// can, while the score to beat stays out of reach.
TEST_F(StageFlow, StageSelectPaysNoBonusAndFlagsOnlyTheRecordItBeat) {
  OneBlockEverywhere();
  StartGame(ModeStageSelect, 4);
  auto& score = Game.RecordBook.StageScore[4];
  auto& time = Game.RecordBook.StageTime[4];
  score.Score = 1000000;  // out of reach
  time.Time = 59999999;
  ToPlay();
  const std::int32_t bonus = Session().TimeBonus;
  Frames(30);
  EXPECT_EQ(Session().TimeBonus, bonus);  // not counted down in play
  ClearStage();
  Frame();
  ASSERT_EQ(Scene().Scene, SceneResult);
  EXPECT_FALSE(Session().NewScoreRecord);
  EXPECT_TRUE(Session().NewTimeRecord);
  const std::int32_t scoreBefore = Session().Score;
  Events.Sent.clear();
  Click();
  Frame();
  // The result leads straight to the name entry. The screen that counts the bonus is left out,
  // which is why the score below is unchanged.
  EXPECT_EQ(Scene().Scene, SceneNameEntry);
  EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventNewRecord});
  EXPECT_EQ(Session().Score, scoreBefore);

  // Nothing beaten: the retry question, with the music stopped.
  StartGame(ModeStageSelect, 4);
  // A record of one millisecond cannot be beaten, so neither table has a place for this clear.
  time.Time = 1;
  ToPlay();
  ClearStage();
  Frame();
  Click();
  Frame();
  EXPECT_EQ(Scene().Scene, SceneRetry);
  EXPECT_EQ(TPoint(Input().PointerX, Input().PointerY), TPoint(76, 100));
}

}  // namespace
}  // namespace tabi::test
