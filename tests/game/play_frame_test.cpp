// The order of the play and serve frames and what they report to the flow.
#include "game/play_frame.h"

#include "fixture.h"

namespace tabi::test {
namespace {

// Runs complete serve and play frames and checks the order of their steps through what each frame
// leaves behind. SceneTimer lives in the fixture because the updates change it from frame to
// frame. Most stages here hold a far-off block in cell (0, 0): with nothing left to break, the
// stage would be reported as cleared.
class FrameTest : public GameFixture {
 protected:
  TPlayResult Play(TPlayInput input = {}, TDrawStep* draw = nullptr) {
    return ScenePlayUpdate(Ctx, input, SceneTimer, draw);
  }
  std::int32_t SceneTimer = 0;
};

// Records what the playfield looks like at the moment of drawing, which tells steps done before
// the draw from those done after it. It keeps a reference, so the playfield must outlive it.
struct TDrawProbe final : TDrawStep {
  explicit TDrawProbe(const TPlayfield& p) : Playfield(p) {}
  void Draw() override {
    ++Calls;
    SeenBallY = Playfield.Balls[0].Y;
    SeenParked = Playfield.Balls[5].Parked();
  }
  const TPlayfield& Playfield;
  std::int32_t Calls = 0;
  std::int32_t SeenBallY = 0;
  bool SeenParked = false;
};

TEST_F(FrameTest, ServeRidesTheBarAndLaunchesOnAPress) {
  Block(0, 0, 0, 7);
  SetUpStage();
  TDrawProbe probe(Playfield);
  // 30 x 50 / 3 = 500, so the bar moves from 11000 to 11500 and the ball sits 100 further right.
  TPlayInput input{.AxisX = 30};  // velocity 500
  SceneTimer = 7;
  TServeResult r = SceneServeUpdate(Ctx, input, SceneTimer, &probe);
  EXPECT_FALSE(r.Launched);
  EXPECT_EQ(SceneTimer, 8);
  EXPECT_EQ(Playfield.BarX, 11500);
  EXPECT_EQ(Ball().X, 11600);
  EXPECT_EQ(probe.Calls, 1);
  input = TPlayInput{.AxisX = 30, .LeftDown = true};
  r = SceneServeUpdate(Ctx, input, SceneTimer, &probe);
  EXPECT_TRUE(r.Launched);
  EXPECT_FALSE(input.LeftDown);
  // The launch restarts the timer for the play scene, where a plain serve frame adds one.
  EXPECT_EQ(SceneTimer, 0);
  EXPECT_EQ(Ball().VX, 500 - 375);
  EXPECT_EQ(Ball().VY, -Settings.BallSpeed);
  EXPECT_EQ(Playfield.ItemStock[ItemPower], 1);  // the click launched, it used nothing
  // In the launching frame the ball is still drawn on the bar; the launch gives it a velocity but
  // does not move it yet.
  EXPECT_EQ(probe.SeenBallY, 21400);
}

TEST_F(FrameTest, ServeSelectsSlotsAndReportsAPause) {
  TPlayInput input{.RightDown = true, .BackRequest = true};
  const TServeResult r = SceneServeUpdate(Ctx, input, SceneTimer, nullptr);
  EXPECT_EQ(Playfield.SelectedItem, 1);
  EXPECT_TRUE(r.PauseRequested);
  // The request is reported but not consumed, unlike a click.
  EXPECT_TRUE(input.BackRequest);
}

TEST_F(FrameTest, AClickInPlayUsesTheSelectedItem) {
  Block(0, 0, 0, 7);
  SetUpStage();
  Ball() = TBall{11100, 15000, 0, -300};
  Play(TPlayInput{.LeftDown = true});
  EXPECT_EQ(Playfield.ItemStock[ItemPower], 0);
  EXPECT_EQ(Playfield.BallPower, 2);
  // The item is used before the timers run in the same frame, so one frame is already gone.
  EXPECT_EQ(Playfield.ItemTimer[ItemPower], ItemTime - 1);
}

TEST_F(FrameTest, ABallReachingTheBarIsTurnedAtTheStartOfTheNextFrame) {
  Block(0, 0, 0, 7);
  SetUpStage();
  Ball() = TBall{11100, 21100, 0, 400};
  Play();
  // The ball has moved 400 into the bar's box and is left there, because the bounce comes before
  // the motion within a frame.
  EXPECT_EQ(Ball().Y, 21500);
  EXPECT_EQ(Ball().VY, 400);
  Play();
  EXPECT_EQ(Ball().VY, -400);  // bounced to -402 onto the bar, then limited by the move
  EXPECT_EQ(Ball().Y, 21400 - 400);
}

TEST_F(FrameTest, ClockBonusAndTimerAdvance) {
  Block(0, 0, 0, 7);
  SetUpStage();
  Ball() = TBall{11100, 15000, 0, -300};
  for (int i = 0; i < 3; ++i) Play();
  EXPECT_EQ(Session.PlayTime, 50);
  EXPECT_EQ(SceneTimer, 3);
  // One block is worth 1500, and 50 milliseconds are not yet a whole second, so nothing is taken
  // off.
  EXPECT_EQ(Session.TimeBonus, 1500);
  Session.Mode = ModeStageSelect;
  // Five seconds would bring the bonus down to 0 if it were computed again, so an unchanged 1500
  // proves that it was not.
  Session.PlayTime = 5000;
  Play();
  EXPECT_EQ(Session.TimeBonus, 1500);  // not recomputed in Stage Select
}

TEST_F(FrameTest, StageOfUnbreakableKindNineIsClearedAtOnce) {
  Block(4, 4, 9, 1);
  SetUpStage();
  Ball() = TBall{11100, 15000, 0, -300};
  const TPlayResult r = Play();
  EXPECT_TRUE(r.StageCleared);
  EXPECT_FALSE(r.MainBallLost);
}

TEST_F(FrameTest, MainBallLostIsReportedAfterTheDrawAndExtraBallsAreParkedBeforeIt) {
  Block(0, 0, 0, 7);
  SetUpStage();
  // The move ends at 22600, past the line where balls are lost. Ball 5 gets the same height and
  // speed so that the two differ just in how they are treated.
  Ball(0) = TBall{5000, 22200, 0, 400};
  Ball(5) = TBall{7000, 22200, 0, 400};
  TDrawProbe probe(Playfield);
  const TPlayResult r = Play(TPlayInput{.BackRequest = true}, &probe);
  EXPECT_TRUE(r.MainBallLost);
  EXPECT_TRUE(r.PauseRequested);
  EXPECT_FALSE(r.StageCleared);
  EXPECT_EQ(probe.Calls, 1);
  // The main ball is still drawn at its lost position, while the extra ball has been parked by
  // then.
  EXPECT_EQ(probe.SeenBallY, 22600);
  EXPECT_TRUE(probe.SeenParked);
}

TEST_F(FrameTest, RoundLimitIsCountedAndPlayGoesOn) {
  Block(0, 0, 0, 7);
  SetUpStage();
  // The two wall cells touch at a corner that lies under the resting ball, so it overlaps both at
  // once and the collision rounds reach their limit.
  for (auto [x, y] : {std::pair{10, 10}, std::pair{11, 11}}) {
    Cell(x, y).Kind = KindWall;
    Cell(x, y).Hits = WallHits;
  }
  Ball() = TBall{10100, 10100, 0, 0};
  const TPlayResult r = Play();
  EXPECT_EQ(r.RoundLimitBalls, 1);
  // The clock has still advanced by one frame, so the frame ran to its end.
  EXPECT_EQ(Session.PlayTime, 16);
}

TEST_F(FrameTest, BombBlastsNineFramesAfterTheBallBreaksIt) {
  Block(10, 10, 7, 7);
  Block(11, 10, 3, 7);
  Block(0, 0, 0, 7);
  SetUpStage();
  BallAt(10000, 11000, 0, -400);  // reaches the bomb's bottom face in the first frame's motion
  Play();
  // Without a broken bomb the countdown below would mean nothing, so the test stops here.
  ASSERT_LE(Cell(10, 10).Hits, 0);
  // Takes the ball far away, so that just the blast can reach the neighbour.
  Ball() = TBall{3000, 15000, 0, -300};
  // Eight frames pass with the neighbour's two hits untouched. The ninth brings the blast, which
  // takes both at once.
  for (int f = 1; f < 9; ++f) Play();
  EXPECT_EQ(Cell(11, 10).Hits, 2);
  Play();
  EXPECT_LE(Cell(11, 10).Hits, 0);
}

}  // namespace
}  // namespace tabi::test
