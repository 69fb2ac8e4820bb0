// The autoplay driver.
#include "game/autoplay.h"

#include <cstdlib>

namespace tabi {

namespace {

constexpr std::int32_t CentreLeft = 1900, CentreRight = 20500;  // a ball centre's range between the walls

// Where the main ball's centre will be when it reaches the bar, walls folded in.
std::int32_t PredictLanding(const TPlayfield& p) {
  const TBall& b = p.Balls[0];
  const std::int32_t centre = b.X + 300;
  if (b.VY <= 0) return centre;
  const std::int64_t frames = (p.BarY - BallSize - b.Y) / b.VY;
  if (frames <= 0) return centre;
  const std::int64_t width = CentreRight - CentreLeft;
  std::int64_t t = (static_cast<std::int64_t>(centre) + b.VX * frames - CentreLeft) % (2 * width);
  if (t < 0) t += 2 * width;
  if (t > width) t = 2 * width - t;
  return static_cast<std::int32_t>(CentreLeft + t);
}

void DrawError(const TPlayfield& p, TAutoplayState& state, TRandom& random) {
  const std::int32_t half = p.BarSize * 800 + 400;
  if (random.Below(6) == 0) {
    // A miss: aim beside the bar.
    const std::int32_t beside = half + 400 + random.Below(2000);
    state.Error = random.Below(2) == 0 ? -beside : beside;
  } else {
    state.Error = random.Below(2 * half * 4 / 5 + 1) - half * 4 / 5;
  }
  state.ErrorFrames = 30 + random.Below(90);
}

}  // namespace

TPlayInput AutoplayInput(const TPlayfield& p, const TSettings& settings, bool serving, TAutoplayState& state,
                         TRandom& random) {
  TPlayInput input;
  if (--state.ErrorFrames <= 0) DrawError(p, state, random);
  const std::int32_t target = PredictLanding(p) + state.Error;
  const std::int32_t diff = target - (p.BarX + 400);
  if (settings.Keyboard) {
    input.DirectionX = std::abs(diff) > 300 ? Sign(diff) : 0;
    input.AxisX = input.DirectionX * 32767;
  } else {
    const std::int32_t slider = settings.Slider > 0 ? settings.Slider : 1;
    input.AxisX = Clamp(diff * 3 / slider, -60, 60);
    input.DirectionX = Sign(input.AxisX);
  }
  if (serving) {
    input.LeftDown = true;
    return input;
  }
  input.LeftDown = random.Below(150) == 0;
  input.RightDown = random.Below(200) == 0;
  // The wheel is the mouse's Z axis: keyboard mode polls no mouse.
  if (random.Below(400) == 0 && !settings.Keyboard) input.DirectionZ = random.Below(2) == 0 ? -1 : 1;
  return input;
}

}  // namespace tabi
