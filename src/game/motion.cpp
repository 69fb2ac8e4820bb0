// Bar and ball motion, the bar bounce and the launch.
#include "game/motion.h"

#include <cstdlib>

#include "game/setup.h"

namespace tabi {

namespace {

// Moves the bar, balls, beams and tokens by one frame and sets the speeds at which balls leave the
// bar. MotionStep fixes the order: the bar gets its velocity, moves and is limited before the
// balls move, because a guided ball takes its place from the bar. BarBounce works on the positions
// that result and uses the averaged bar velocity kept by MotionStep. Positions and speeds are in
// hundredths of a pixel, with negative Y speeds going up.
template <typename T, std::size_t N>
void PushFront(std::array<T, N>& ring, const T& value) {
  // Shifting from the far end keeps each entry from being overwritten before it is copied.
  for (std::size_t i = N - 1; i > 0; --i) ring[i] = ring[i - 1];
  ring[0] = value;
}

void KeyboardVelocity(TPlayfield& p, std::int32_t slider, std::int32_t d) {
  std::int32_t& v = p.BarVelocity;
  if (d == 0) {
    v = 0;
  } else if (v != 0 && Sign(v) != d) {
    v = 0;  // a reversal stops the bar for one frame
  } else {
    // Both lines act on the first frame: with a slider of 30 the bar starts at 60, then gains 30 a
    // frame until it reaches 300.
    if (std::abs(v) < slider) v = d * slider;
    if (std::abs(v) < 10 * slider) v += d * slider;
  }
}

void LimitBar(TPlayfield& p) {
  bool limited = false;
  if (BarLeft(p) <= WallLeft) {
    p.BarX = p.BarSize * 800 + WallLeft;
    limited = true;
  } else if (BarRight(p) >= WallRight) {
    p.BarX = WallRight - 800 - p.BarSize * 800;
    limited = true;
  }
  // The after-image vanishes at a wall.
  if (limited) p.BarTrail.fill(PixelOf(p.BarX, p.BarY));
}

void MoveBall(TPlayfield& p, std::int32_t i, TSoundSink& sound) {
  TBall& b = p.Balls[i];
  // The trail takes the position before the move, so it stays one step behind the ball.
  PushFront(p.BallTrails[i], PixelOf(b.X, b.Y));
  if (i == 0 && p.ItemTimer[ItemGuide] > 0) {
    // The ball takes over the bar's speed as well as its place, so it carries on sideways with it
    // once the guide ends. Its vertical motion remains its own.
    b.VX = p.BarVelocity;
    b.VX = Clamp(b.VX, -MaxBallVX, MaxBallVX);
    b.VY = Clamp(b.VY, -MaxBallVY, MaxBallVY);
    b.X = p.BarX + 100;
    b.Y += b.VY;
  } else {
    b.VX = Clamp(b.VX, -MaxBallVX, MaxBallVX);
    b.VY = Clamp(b.VY, -MaxBallVY, MaxBallVY);
    b.X += b.VX;
    b.Y += b.VY;
  }
  // Only a rising ball is turned, so one already on its way down is not sent up again.
  if (b.Y < CeilingY && b.VY < 0) {
    sound.PlaySound(SoundHansyav, b.X / 100);
    b.Y = CeilingY;
    b.VY = -b.VY;
  }
}

bool MeetsBar(const TPlayfield& p, const TBall& b) {
  // The ball must be falling, which keeps one that has just bounced from bouncing again while it
  // still overlaps the bar.
  return b.X + BallSize >= BarLeft(p) && b.X < BarRight(p) && p.BarY - b.Y < BallSize && p.BarY - b.Y > -100 &&
         b.VY > 0;
}

}  // namespace

void UpdateBarVelocity(TPlayfield& p, const TSettings& settings, const TPlayInput& input) {
  if (settings.Keyboard) {
    KeyboardVelocity(p, settings.Slider, Sign(input.DirectionX));
  } else {
    // Multiplying first keeps precision: an axis of 5 and a slider of 10 give 16, with the
    // fraction dropped.
    p.BarVelocity = input.AxisX * settings.Slider / 3;
  }
}

void MotionStep(TPlayfield& p, const TSettings& settings, const TPlayInput& input, TSoundSink& sound) {
  UpdateBarVelocity(p, settings, input);
  PushFront(p.BarTrail, PixelOf(p.BarX, p.BarY));
  PushFront(p.BarVelocityHistory, p.BarVelocity);
  // The newest velocity is already in the history, so the mean covers this frame and the two
  // before it.
  p.BarVelocityMean = (p.BarVelocityHistory[0] + p.BarVelocityHistory[1] + p.BarVelocityHistory[2]) / 3;
  p.BarX += p.BarVelocity;
  LimitBar(p);
  for (std::int32_t i = 0; i < BallCount; ++i) MoveBall(p, i, sound);
  MoveBeamsAndTokens(p);
}

void MoveBeamsAndTokens(TPlayfield& p) {
  for (auto& beam : p.Beams)
    if (beam.Y != IdleY) beam.Y -= 4;
  for (auto& token : p.Tokens)
    if (token.Y != IdleY) token.Y += 2;
}

std::int32_t BounceVX(const TPlayfield& p, const TSettings& settings, const TBall& b) {
  const long double friction = static_cast<long double>(settings.Friction);
  if (settings.RefrectionType) {
    const std::int32_t mean = p.BarVelocityMean;
    // Friction 0 gives the bar's mean and 100 keeps the ball's own speed. A mean of 300, a ball at
    // 100 and friction 25 give 250.
    return mean - RoundNearest(friction / 100.0L * static_cast<long double>(mean - b.VX));
  }
  // Here the contact point alone sets the direction: left of centre gives a negative speed. With
  // BarSize 2, an offset of 1150 is half of 2300, and friction 20 then gives 320.
  const long double offset = static_cast<long double>(b.X - p.BarX - 100);
  const long double half = static_cast<long double>(p.BarSize * 800 + 700);
  return RoundNearest(offset / half * (100.0L - friction) * 8.0L);
}

void BarBounce(TPlayfield& p, const TSettings& settings, TSoundSink& sound) {
  for (auto& b : p.Balls) {
    if (!MeetsBar(p, b)) continue;
    sound.PlaySound(SoundHansyav, b.X / 100);
    b.Y = p.BarY - BallSize;
    // Each bounce adds 2 to the speed, so 300 becomes -302; MoveBall holds it within MaxBallVY.
    b.VY = -b.VY - 2;
    b.VX = BounceVX(p, settings, b);
  }
}

void Launch(TPlayfield& p, const TSettings& settings, TPlayInput& input, TSoundSink& sound) {
  input.LeftDown = false;
  TBall& b = p.Balls[0];
  sound.PlaySound(SoundHansyav, b.X / 100);
  const long double friction = static_cast<long double>(settings.Friction);
  // The ball takes part of the bar's speed: a bar at 200, a ball at 0 and friction 25 give 150.
  b.VX = p.BarVelocity - RoundNearest(friction / 100.0L * static_cast<long double>(p.BarVelocity - b.VX));
  b.VY = -settings.BallSpeed;
}

void ParkLostBalls(TPlayfield& p) {
  // The main ball in slot 0 is left out. Slots parked here can be started again by SpawnBalls.
  for (std::int32_t i = 1; i < BallCount; ++i)
    if (p.Balls[i].Y >= BallLostY) p.Balls[i] = TBall{ParkedBallX, ParkedBallY, 0, 0};
}

}  // namespace tabi
