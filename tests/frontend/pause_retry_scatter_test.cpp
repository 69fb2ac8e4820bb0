// The pause menu, the retry question and the scatter back to the title.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "flow_fixture.h"
#include "frontend/menus.h"

namespace tabi::test {
namespace {

using PauseRetryScatter = FlowFixture;

// The playfield has no padding, so its bytes are its state.
static_assert(std::has_unique_object_representations_v<TPlayfield>);
// Compares every byte of the two objects, so a field added to the playfield later is covered
// without a change here. A member that brought padding or floating point with it would stop the
// build at the assertion above, before this comparison could become unreliable.
bool SamePlayfield(const TPlayfield& a, const TPlayfield& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Builds the tuple from copies, so a result taken before some frames can be compared with one
// taken after them. Only the fields named here are compared; a new session field has to be added
// to the list to be watched.
auto SessionFields(const TSession& s) {
  return std::tuple(s.Mode, s.Theme, s.Stage, s.Reverse, s.Score, s.Rest, s.PlayTime, s.ClockPhase, s.StageStartTime,
                    s.StageBlocks, s.TimeBonus, s.MaxHit, s.Broken, s.LifeGauge, s.TokenChain, s.KeepClock,
                    s.NewScoreRecord, s.NewTimeRecord, s.ScoreRank, s.TimeRank, s.BrokenRank);
}

// Puts a game in play with things going on: a bomb burning, items running,
// sparks and pop-ups in the air, a token falling.
void BusyPlay(FlowFixture& f) {
  f.OneBlockEverywhere();
  f.Block(0, 5, 5, 7);
  f.Block(0, 6, 5, 3);
  f.StartGame(ModeNormalGame);
  f.ToPlay();
  // Real play runs first and the fields below are set by hand afterwards, with no frame in
  // between, so the caller gets them exactly as written.
  f.Frames(20);
  TPlayfield& p = f.Game.Playfield;
  p.Cells(6, 5).Fuse = 5;
  p.Cells(6, 5).Blast = 1;
  p.ItemTimer[ItemWideBar] = 300;
  p.ItemTimer[ItemBeam] = 200;
  p.ComboTimer = 40;
  p.Combo = 3;
  p.Tokens[0] = TPoint{100, 120};
  p.ScorePopups[0] = TScorePopup{50, 4, 4, 3};
  p.Sparks[0].Age = 2;
}

// Takes the state once the pause is open, then compares it after a hundred paused frames and again
// after the frame that resumes.
TEST_F(PauseRetryScatter, PauseAdvancesNothingAndEscapeResumesWhereItStopped) {
  BusyPlay(*this);
  Input().BackRequest = true;
  Frame();
  ASSERT_EQ(Scene().Scene, ScenePause);
  // The copy is taken after the frame that opens the pause, not before it, because that frame can
  // still play a step first, as the launch test below shows.
  const TPlayfield before = Playfield();
  const auto session = SessionFields(Session());
  Frames(100);
  EXPECT_EQ(Scene().Scene, ScenePause);
  EXPECT_TRUE(SamePlayfield(before, Playfield()));
  EXPECT_EQ(SessionFields(Session()), session);
  Input().BackRequest = true;
  Frame();
  EXPECT_EQ(Scene().Scene, ScenePlay);
  EXPECT_EQ(Scene().SceneTimer, 0);
  // The resuming frame only changes the scene. Play moves again from the frame after it.
  EXPECT_TRUE(SamePlayfield(before, Playfield()));
}

// Pauses once from the serve and once from play. ReturnScene holds the screen the pause was opened
// from, and "Restart" has to go back to that one rather than to a fixed scene.
TEST_F(PauseRetryScatter, RestartResumesTheScreenThatWasPaused) {
  OneBlockEverywhere();
  for (const TScene from : {SceneServe, ScenePlay}) {
    StartGame(ModeNormalGame);
    ASSERT_TRUE(RunUntil(SceneServe));
    if (from == ScenePlay) ToPlay();
    Input().BackRequest = true;
    Frame();
    ASSERT_EQ(Scene().Scene, ScenePause);
    EXPECT_EQ(Scene().ReturnScene, from);
    // The pointer was put on "Restart".
    Click();
    Frame();
    EXPECT_EQ(Scene().Scene, from);
    EXPECT_FALSE(Input().LeftDown);  // the click does not launch or use an item
  }
}

// The click and Escape arrive in the same frame. The serve launches the ball first and the pause
// opens after that, so the screen to return to is already play; returning to the serve would put a
// flying ball back on a waiting screen.
TEST_F(PauseRetryScatter, PauseInTheFrameOfTheLaunchResumesPlay) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame);
  ASSERT_TRUE(RunUntil(SceneServe));
  Input().LeftDown = true;
  Input().BackRequest = true;
  Frame();
  ASSERT_EQ(Scene().Scene, ScenePause);
  EXPECT_EQ(Scene().ReturnScene, ScenePlay);
  const TBall launched = Playfield().Balls[0];
  // Y grows downwards, so a negative VY is a ball on its way up, and the smaller Y at the end
  // shows that it went on climbing.
  EXPECT_LT(launched.VY, 0);
  Input().BackRequest = true;
  // Two frames are needed: the first leaves the pause without moving anything, the second moves
  // the ball.
  Frame();
  Frame();
  EXPECT_EQ(Scene().Scene, ScenePlay);
  EXPECT_LT(Playfield().Balls[0].Y, launched.Y);
}

TEST_F(PauseRetryScatter, EndGameLeavesForTheSelectOfTheMode) {
  OneBlockEverywhere();
  for (const auto& [mode, want] :
       {std::pair{ModeNormalGame, SceneThemeSelect}, std::pair{ModeStageSelect, SceneStageSelect}}) {
    StartGame(mode, 3);
    ToPlay();
    // The score stays as these few frames leave it, too low to place, so the click below ends the
    // game at once instead of opening the question.
    Frames(5);
    Playfield().Cells(12, 5).Hits = -1;  // a broken block comes back for the stage select
    Input().BackRequest = true;
    Frame();
    // Emptied just before the click, so the list checked below holds what leaving the game sent
    // and nothing from the start or the play.
    Events.Sent.clear();
    PointerAt(90, 114);
    Click();
    Frame();
    EXPECT_EQ(Scene().Scene, want);
    EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventRetire});
    EXPECT_EQ(Session().Stage, 3);
    if (mode == ModeStageSelect) {
      EXPECT_GT(Playfield().Cells(12, 5).Hits, 0);
    }
  }
}

// Points at the middle of an item of the table by its label.
void PointAtItem(FlowFixture& f, TMenu menu, const char* label) {
  const TMenuItem* item = FindItem(menu, label);
  // A fatal assertion returns from this helper alone. It keeps the null item from being read
  // below, but the calling test runs on with the pointer where it was.
  ASSERT_NE(item, nullptr) << label;
  f.PointerAt(ItemMiddleX(*item), ItemMiddleY(*item));
}

// Asks the menu's own hit test what lies at the current pointer position, so the tests can check
// where the game moved the pointer without repeating coordinates. With no item there the result is
// an empty label, which fails a comparison instead of reading through null.
std::string LabelUnderPointer(FlowFixture& f, TMenu menu) {
  const TMenuItem* item = ItemAt(menu, f.Input().PointerX, f.Input().PointerY);
  return item == nullptr ? "" : item->Label;
}

TEST_F(PauseRetryScatter, EndGameAsksOnlyWhenTheGameWouldPlace) {
  struct Case {
    std::uint8_t mode;
    std::int32_t score;
    bool asks;
  };
  const Case cases[] = {
      {ModeNormalGame, 99999999, true},    // first in the score table
      {ModeNormalGame, 0, false},          // below every row
      {ModeStageSelect, 99999999, false},  // a stage's records come only with its clear
  };
  OneBlockEverywhere();
  for (const Case& c : cases) {
    StartGame(c.mode, 2);
    ToPlay();
    // Set after play has begun and right before the pause, so the score judged by "}EndGame" is
    // the one of the case.
    Session().Score = c.score;
    Input().BackRequest = true;
    Frame();
    ASSERT_EQ(Scene().Scene, ScenePause);
    Events.Sent.clear();
    PointAtItem(*this, PauseMenu(), "}EndGame");
    Click();
    Frame();
    // The question is a flag within the pause and not a scene of its own: when it is asked the
    // scene stays ScenePause, and when it is not the game has already been left in this same
    // frame.
    EXPECT_EQ(Scene().Scene == ScenePause, c.asks) << c.score;
    EXPECT_EQ(Scene().EndGameQuestion, c.asks) << c.score;
    // The retire event belongs to the actual end of the game, so a question still open has sent
    // none.
    EXPECT_EQ(Count(EventRetire), c.asks ? 0 : 1) << c.score;
    if (c.asks) {
      EXPECT_EQ(LabelUnderPointer(*this, PauseQuestionMenu()), "}No") << "No is where the pointer is";
    }
  }
}

// One paused game is asked three times, answered by No, by Escape and by Yes. The first two must
// leave the session untouched, or the third would end a different game from the one paused.
TEST_F(PauseRetryScatter, EndGameQuestionNoAndEscapeKeepTheGameYesEndsIt) {
  OneBlockEverywhere();
  StartGame(ModeNormalGame, 2);
  ToPlay();
  Session().Score = 99999999;
  Input().BackRequest = true;
  Frame();
  const auto session = SessionFields(Session());
  const auto ask = [&] {
    PointAtItem(*this, PauseMenu(), "}EndGame");
    Click();
    Frame();
    ASSERT_TRUE(Scene().EndGameQuestion);
    EXPECT_FALSE(Input().LeftDown) << "the held button would answer by its repeat";
  };
  // No, where the pointer is put: the pause menu again, on the item that asked.
  ask();
  Click();
  Frame();
  EXPECT_EQ(Scene().Scene, ScenePause);
  EXPECT_FALSE(Scene().EndGameQuestion);
  EXPECT_EQ(LabelUnderPointer(*this, PauseMenu()), "}EndGame");
  // Escape answers No, and does not resume the game.
  ask();
  Input().BackRequest = true;
  Frame();
  EXPECT_EQ(Scene().Scene, ScenePause);
  EXPECT_FALSE(Scene().EndGameQuestion);
  // The answer has to use Escape up. In the pause menu the same request resumes the game, so one
  // left set would act there in the next frame.
  EXPECT_FALSE(Input().BackRequest);
  EXPECT_EQ(SessionFields(Session()), session);
  // Nothing has cleared the events since the game began, so the zero covers both No and Escape,
  // and the one at the end of the test comes from Yes alone.
  EXPECT_EQ(Count(EventRetire), 0);
  // Yes: the game ends as the pause's EndGame always did.
  ask();
  PointAtItem(*this, PauseQuestionMenu(), "}Yes");
  Click();
  Frame();
  EXPECT_EQ(Scene().Scene, SceneThemeSelect);
  EXPECT_FALSE(Scene().EndGameQuestion);
  EXPECT_EQ(Count(EventRetire), 1);
}

TEST_F(PauseRetryScatter, OptionOpensTheOptionsWithTheModeKept) {
  OneBlockEverywhere();
  StartGame(ModeStageSelect);
  ToPlay();
  Input().BackRequest = true;
  Frame();
  // Any page but the first will do; without it the check for page 0 below would prove nothing.
  Scene().OptionsPage = 2;
  PointerAt(100, 130);
  Click();
  Frame();
  EXPECT_EQ(Scene().Scene, SceneOptions);
  EXPECT_EQ(Scene().OptionsPage, 0);  // on its first page
  EXPECT_EQ(Session().Mode, ModeStageSelect);
  // Back from the options: the pause again, and from it the game resumes.
  Release();
  Input().BackRequest = true;
  Frame();
  ASSERT_EQ(Scene().Scene, ScenePause);
  Input().BackRequest = true;
  Frame();
  // The screen to resume survives the trip through the options: the second pause still returns to
  // play.
  EXPECT_EQ(Scene().Scene, ScenePlay);
}

TEST_F(PauseRetryScatter, PauseFromTheServeShowsTheStageCommentOrNone) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(TABI_BINARY_DIR) / "flow-comments";
  fs::create_directories(dir / "stage");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the game reads it. Stage 0 takes the two lines of Comment1, and stage 1 the empty Comment2.
  std::ofstream(dir / "stage" / "flow.exp") << "[Comment1]\nfirst line\nsecond line\n[Comment2]\n";
  Game.Dirs = PortableGameDirs(dir.string() + "/");
  Game.ThemeCatalogue.Entries[0].Dir = Game.Dirs.Game;  // the comments are beside the theme
  OneBlockEverywhere();
  for (const std::int32_t stage : {0, 1}) {
    StartGame(ModeNormalGame, stage);
    ASSERT_TRUE(RunUntil(SceneServe));
    Input().BackRequest = true;
    Frame();
    ASSERT_EQ(Scene().Scene, ScenePause);
    // A line of one space leads the list in both cases, so a stage with an empty comment gives one
    // entry and not an empty list.
    const TStageComments want = stage == 0 ? TStageComments{" ", "first line", "second line"} : TStageComments{" "};
    EXPECT_EQ(Game.StageComments, want);
  }
}

TEST_F(PauseRetryScatter, RetryYesKeepsTheClockOfANormalGameOnly) {
  OneBlockEverywhere();
  for (const std::uint8_t mode : {ModeNormalGame, ModeStageSelect}) {
    StartGame(mode, 6);
    // With no rest left, the next lost ball ends the game and leads to the retry question.
    Session().Rest = 0;
    ToPlay();
    Frames(40);
    // A score that placed would send the normal game to the name entry instead of the question.
    Session().Score = 0;
    DropMainBall();
    Frame();
    // The miss lasts 75 frames, so a limit of 80 reaches the question with a little to spare.
    ASSERT_TRUE(RunUntil(SceneRetry, 80));
    const std::int32_t playTime = Session().PlayTime;
    ASSERT_GT(playTime, 0);
    Events.Sent.clear();
    Click();  // the pointer is on "Yes"
    Frame();
    EXPECT_EQ(Scene().Scene, SceneStageStart);
    EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventRetry});
    EXPECT_EQ(Session().Stage, 6);
    EXPECT_EQ(Session().Rest, 3);
    EXPECT_EQ(Session().Score, 0);
    EXPECT_FALSE(Session().KeepClock);  // the stage setup used it up
    EXPECT_EQ(Session().PlayTime, mode == ModeNormalGame ? playTime : 0) << int{mode};
    Release();
    ToPlay();
    Frame();
    // The clock must also run on from the kept value, not merely show it.
    EXPECT_GT(Session().PlayTime, mode == ModeNormalGame ? playTime : 0);
  }
}

TEST_F(PauseRetryScatter, EscapeIsNoAnswerToTheRetryQuestion) {
  OneBlockEverywhere();
  StartGame(ModeStageSelect);
  Session().Rest = 0;
  ToPlay();
  DropMainBall();
  Frame();
  ASSERT_TRUE(RunUntil(SceneRetry, 80));
  Input().BackRequest = true;
  // The request stays set through all thirty frames: this screen neither acts on it nor uses it
  // up, unlike the pause and its question.
  Frames(30);
  EXPECT_EQ(Scene().Scene, SceneRetry);
  EXPECT_TRUE(Input().BackRequest);
}

TEST_F(PauseRetryScatter, RetryNoLeavesTheGame) {
  OneBlockEverywhere();
  Block(0, 3, 3, 0);
  for (const auto& [mode, want] :
       {std::pair{ModeNormalGame, SceneScatter}, std::pair{ModeStageSelect, SceneStageSelect}}) {
    StartGame(mode);
    Session().Rest = 0;
    ToPlay();
    Playfield().Cells(3, 3) = TCell{};  // broken in play
    DropMainBall();
    Frame();
    ASSERT_TRUE(RunUntil(SceneRetry, 80));
    Events.Sent.clear();
    // The question opens with the pointer on "Yes" at (76, 100), so "No" has to be pointed at
    // first.
    PointerAt(125, 100);
    Click();
    Frame();
    EXPECT_EQ(Scene().Scene, want);
    EXPECT_EQ(Events.Sent, std::vector<std::int32_t>{EventRetire});
    // The stage select shows the stage as it begins, not as the game left it.
    if (mode == ModeStageSelect) {
      // Kind 0 is the block placed at (3, 3) before the game began, back again after the cell was
      // overwritten in play.
      EXPECT_EQ(Playfield().Cells(3, 3).Kind, 0);
    }
  }
}

TEST_F(PauseRetryScatter, ScatterEndsOnTheTitleAfterSixtyFourFramesOrAConfirm) {
  OneBlockEverywhere();
  // The count of frames never equals -1, so the first pass runs without a confirm.
  for (const std::int32_t confirmAt : {-1, 10}) {
    StartGame(ModeNormalGame);
    ResetSceneInput(Scene(), Input());
    Scene().Scene = SceneScatter;
    Input().BackRequest = true;
    std::int32_t frames = 0;
    // The limit of 100 turns a scatter that never ends into a failed check instead of a hanging
    // test.
    while (Scene().Scene == SceneScatter && frames < 100) {
      if (frames == confirmAt) Click();
      Frame();
      ++frames;
    }
    // With confirmAt 10 the click comes after ten counted frames and the next one ends the
    // scatter, which makes 11.
    EXPECT_EQ(frames, confirmAt < 0 ? 64 : confirmAt + 1);
    EXPECT_EQ(Scene().Scene, SceneTitle);
    EXPECT_EQ(Session().Mode, ModeTitle);
    EXPECT_TRUE(Input().BackRequest);  // left for the title
    Release();
  }
}

}  // namespace
}  // namespace tabi::test
