// The autoplay driver: launches at once, steers towards the ball, repeats itself.
#include "game/autoplay.h"

#include "fixture.h"

namespace tabi::test {
namespace {

using AutoplayTest = GameFixture;

TEST_F(AutoplayTest, LaunchesAtOnceWhileServing) {
  TAutoplayState state;
  EXPECT_TRUE(AutoplayInput(Playfield, Settings, true, state, Random).LeftDown);
}

// The ball is put near each side wall in turn. The state is kept between the two calls, so the bar
// must also turn round at once.
TEST_F(AutoplayTest, SteersTheBarTowardsAFarBall) {
  for (bool keyboard : {false, true}) {
    Settings.Keyboard = keyboard;
    TAutoplayState state;
    BallAt(3000, 12000, 0, 300);  // far left of the bar, falling straight down
    const TPlayInput left = AutoplayInput(Playfield, Settings, false, state, Random);
    EXPECT_EQ(left.DirectionX, -1) << keyboard;
    EXPECT_LT(left.AxisX, 0) << keyboard;
    BallAt(19500, 12000, 0, 300);
    EXPECT_EQ(AutoplayInput(Playfield, Settings, false, state, Random).DirectionX, 1) << keyboard;
  }
}

TEST_F(AutoplayTest, SameSeedSameInput) {
  // Each run has its own generator and state, and the field is never stepped, so only the seed can
  // make two runs differ.
  auto run = [&](std::uint64_t seed) {
    TRandom random;
    random.Seed(seed);
    TAutoplayState state;
    std::vector<std::int32_t> out;
    for (int i = 0; i < 500; ++i) {
      const TPlayInput in = AutoplayInput(Playfield, Settings, false, state, random);
      // Packs one frame into a number: the axis times 8 leaves the low three bits for the two
      // buttons and the wheel.
      out.push_back(in.AxisX * 8 + in.LeftDown * 4 + in.RightDown * 2 + (in.DirectionZ != 0));
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace tabi::test
