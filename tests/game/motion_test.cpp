// Bar velocity, wall limits, ceiling, bar bounce with both reflection types, launch.
#include "game/motion.h"

#include "fixture.h"

namespace tabi::test {
namespace {

// Steps the bar and ball motion one frame at a time and checks positions in centipixels, 100 to
// the pixel. Step returns the new bar velocity, and all other results are read from the fixture's
// state, which persists from one step to the next. BarBounce, Launch and ParkLostBalls are
// separate calls, so a test must make them itself in the order it wants to examine.
class MotionTest : public GameFixture {
 protected:
  std::int32_t Step(TPlayInput input) {
    MotionStep(Playfield, Settings, input, Sound);
    return Playfield.BarVelocity;
  }
};

TEST_F(MotionTest, KeyboardAcceleratesToTenSlidersAndStopsOneFrameOnReversal) {
  Settings.Keyboard = true;
  Settings.Slider = 50;
  std::vector<std::int32_t> got;
  // The first frame starts at twice the slider, 2 x 50 = 100. Each further frame adds 50 until 10
  // x 50 = 500, where the velocity stays.
  for (int i = 0; i < 11; ++i) got.push_back(Step(TPlayInput{.DirectionX = 1}));
  EXPECT_EQ(got, (std::vector<std::int32_t>{100, 150, 200, 250, 300, 350, 400, 450, 500, 500, 500}));
  // Reversing costs one frame at rest before the bar starts the other way at -100. Releasing the
  // keys stops it at once.
  EXPECT_EQ(Step(TPlayInput{.DirectionX = -1}), 0);
  EXPECT_EQ(Step(TPlayInput{.DirectionX = -1}), -100);
  EXPECT_EQ(Step(TPlayInput{}), 0);
}

TEST_F(MotionTest, MouseVelocityTruncatesTowardZero) {
  struct Case {
    std::int32_t motion, slider, velocity;
  };
  // The velocity is motion x slider / 3, cut toward zero: -1 x 50 / 3 gives -16 and -7 x 40 / 3
  // gives -93. Rounding down would give -17 and -94 and make the bar faster to the left.
  for (const Case c : {Case{1, 50, 16}, Case{-1, 50, -16}, Case{3, 50, 50}, Case{-7, 40, -93}, Case{0, 50, 0}}) {
    Settings.Slider = c.slider;
    EXPECT_EQ(Step(TPlayInput{.AxisX = c.motion}), c.velocity) << c.motion << " at " << c.slider;
  }
}

TEST_F(MotionTest, BarHistoryMeanAndTrail) {
  Settings.Slider = 3;
  for (std::int32_t m : {30, 60, -30}) Step(TPlayInput{.AxisX = m});  // velocities 30, 60, -30
  // The newest velocity comes first. The mean divides their sum by three, (30 + 60 - 30) / 3 = 20,
  // and not by the four entries of the array.
  EXPECT_EQ(Playfield.BarVelocityHistory, (std::array<std::int32_t, 4>{-30, 60, 30, 0}));
  EXPECT_EQ(Playfield.BarVelocityMean, 20);
  // Newest trail point: the rounded position before the last move (11000 + 90).
  EXPECT_EQ(Playfield.BarTrail[0], (TPoint{111, 220}));
  EXPECT_EQ(Playfield.BarX, 11060);
}

TEST_F(MotionTest, WallLimitsHoldTheBarAndClearItsTrail) {
  Settings.Slider = 300;  // 100 per unit of motion
  Step(TPlayInput{.AxisX = -200});
  // The left wall ends at 1600 and half the bar is another 1600, so 3200 is the lowest centre at
  // this size.
  EXPECT_EQ(Playfield.BarX, 3200);
  EXPECT_EQ(Playfield.BarVelocity, -20000);  // the limit leaves the velocity alone
  // The older trail points are moved to the limit as well; otherwise the trail would still stretch
  // back to where the bar came from.
  EXPECT_EQ(Playfield.BarTrail[1], (TPoint{32, 220}));
  Step(TPlayInput{.AxisX = 400});
  EXPECT_EQ(Playfield.BarX, 20000 - 1600);
  Playfield.BarSize = 11;
  Step(TPlayInput{.AxisX = 1});
  // A wider bar must be pushed back from the wall. Its right edge stays at 20800, which puts the
  // centre at 11200 for size 11.
  EXPECT_EQ(Playfield.BarX + 11 * 800 + 800, 20800);
}

TEST_F(MotionTest, CeilingTurnsARisingBall) {
  // BallAt places the ball's top 300 above the given y, at 1650. The move would take it to 1250,
  // so it is set on the ceiling at 1600 and its speed is turned.
  BallAt(10300, 1950, 0, -400);
  Step(TPlayInput{});
  EXPECT_EQ(Ball().Y, 1600);
  EXPECT_EQ(Ball().VY, 400);
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(Sound.Played.size(), 1u);
  EXPECT_EQ(Sound.Played[0], (TPlayedSound{SoundHansyav, 100}));
}

TEST_F(MotionTest, BounceSpeedsUpByTwoAndTheNextMoveLimitsIt) {
  Ball() = TBall{11000, 21700, 0, 400};
  BarBounce(Playfield, Settings, Sound);
  // The bounce lifts the ball to the bar's top at 21400, whatever depth it had reached. The step
  // then limits the speed before it moves the ball, so it ends at 21000 and not at 20998.
  EXPECT_EQ(Ball().Y, 21400);
  EXPECT_EQ(Ball().VY, -402);
  Step(TPlayInput{});
  EXPECT_EQ(Ball().VY, -400);
  EXPECT_EQ(Ball().Y, 21000);
}

TEST_F(MotionTest, BallMeetsTheBarOnlyWithinItsBox) {
  struct Case {
    std::int32_t x, y, vy;
    bool meets;
  };
  // The bar of size 2 spans 9400 to 13400. The extra 800 on the right makes its box lopsided
  // around BarX.
  const std::int32_t left = 11000 - 1600, right = 11000 + 1600 + 800;
  for (const Case c :
       {Case{left - 600, 21500, 100, true}, Case{left - 601, 21500, 100, false}, Case{right - 1, 21500, 100, true},
        Case{right, 21500, 100, false}, Case{11000, 21400, 100, false}, Case{11000, 21401, 100, true},
        Case{11000, 22099, 100, true}, Case{11000, 22100, 100, false}, Case{11000, 21500, -100, false}}) {
    Ball() = TBall{c.x, c.y, 0, c.vy};
    Sound.Played.clear();
    BarBounce(Playfield, Settings, Sound);
    // BarBounce reports nothing here, so its sound serves as the sign that the ball met the bar. A
    // rising ball must pass without it, or it could be turned back down.
    EXPECT_EQ(Sound.Count(SoundHansyav) == 1, c.meets) << c.x << "," << c.y << " vy " << c.vy;
  }
}

TEST_F(MotionTest, StandardReflectionTakesTheContactPoint) {
  Settings.RefrectionType = false;
  Settings.Friction = 75;
  struct Case {
    std::int32_t offset, vx;
  };
  // At 2300 right of the centre the ball has just left the bar's end: the
  // formula gives 200, and a ball one centipixel further in still meets it.
  EXPECT_EQ(BounceVX(Playfield, Settings, TBall{11000 + 100 + 2300, 21400, 0, 0}), 200);
  // The result is 200 x offset / 2300, where 2300 is half the bar plus half the ball. An offset of
  // 1150 gives 100, and 2299 still rounds to 200. Offset -2300 can be bounced for real since the
  // left border belongs to the box.
  for (const Case c : {Case{0, 0}, Case{2299, 200}, Case{-2300, -200}, Case{1150, 100}, Case{23, 2}}) {
    // The incoming 321 must leave no trace in the result, which depends on the contact point
    // alone.
    Ball() = TBall{11000 + 100 + c.offset, 21500, 321, 300};
    BarBounce(Playfield, Settings, Sound);
    EXPECT_EQ(Ball().VX, c.vx) << c.offset;
  }
}

TEST_F(MotionTest, MovingReflectionKeepsFrictionPercentAndRoundsTiesToEven) {
  Settings.RefrectionType = true;
  Settings.Friction = 75;
  struct Case {
    std::int32_t mean, vx, result;
  };
  // 0.75 x (0 - 6) = -4.5 rounds to -4; 0.75 x (0 - 10) = -7.5 rounds to -8.
  for (const Case c : {Case{300, 100, 150}, Case{0, 6, 4}, Case{0, 10, 8}, Case{-200, 200, 100}}) {
    // The mean is set directly, so no earlier steps are needed. The new speed is the mean minus 75
    // percent of the difference: 300 - 0.75 x (300 - 100) = 150.
    Playfield.BarVelocityMean = c.mean;
    Ball() = TBall{11000, 21500, c.vx, 300};
    BarBounce(Playfield, Settings, Sound);
    EXPECT_EQ(Ball().VX, c.result) << c.mean << ", " << c.vx;
  }
}

TEST_F(MotionTest, LaunchTakesTheBarVelocityAndBallSpeed) {
  Settings.Friction = 75;
  Settings.BallSpeed = 250;
  Playfield.BarVelocity = 300;
  TPlayInput input{.LeftDown = true};
  Launch(Playfield, Settings, input, Sound);
  EXPECT_FALSE(input.LeftDown);
  // The same friction rule applies to a ball at rest: 300 - 0.75 x 300 = 75.
  EXPECT_EQ(Ball().VX, 300 - 225);
  EXPECT_EQ(Ball().VY, -250);
  EXPECT_EQ(Sound.Played.back(), (TPlayedSound{SoundHansyav, 111}));
}

TEST_F(MotionTest, GuideKeepsTheMainBallOverTheBar) {
  Playfield.ItemTimer[ItemGuide] = 10;
  Settings.Slider = 3000;
  BallAt(5000, 10000, 100, 300);
  Step(TPlayInput{.AxisX = 1});  // velocity 1000, limited to 750 for the ball
  EXPECT_EQ(Ball().VX, 750);
  // The ball is placed from the bar's position after its move, 12000 + 100, so the limit on its
  // velocity does not make it lag behind.
  EXPECT_EQ(Ball().X, Playfield.BarX + 100);
  EXPECT_EQ(Ball().Y, 10000 - 300 + 300);
}

TEST_F(MotionTest, LostExtraBallsAreParkedButNotTheMainBall) {
  Ball(0) = TBall{5000, 22500, 0, 100};
  Ball(3) = TBall{5000, 22500, 0, 100};
  // One centipixel above the line at 22500, which itself counts as lost.
  Ball(4) = TBall{5000, 22499, 0, 100};
  ParkLostBalls(Playfield);
  EXPECT_FALSE(Ball(0).Parked());
  EXPECT_TRUE(Ball(3).Parked());
  EXPECT_EQ(Ball(3).VY, 0);
  EXPECT_FALSE(Ball(4).Parked());
}

}  // namespace
}  // namespace tabi::test
