// What every game rule works on: the state, the settings, the generator, the
// sound sink and the player's input of one frame, with the arithmetic helpers
// the rules share.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/arith.h"
#include "core/counters.h"
#include "content/settings.h"
#include "game/playfield.h"
#include "game/sounds.h"
#include "core/random.h"
#include "core/rounding.h"

namespace tabi {

// Where the rules send their sounds, with the x pixel that pans them.
class TSoundSink {
 public:
  virtual ~TSoundSink() = default;
  virtual void PlaySound(TSound sound, std::int32_t x) = 0;
};

// A sink that drops every sound.
class TSilentSound final : public TSoundSink {
 public:
  void PlaySound(TSound, std::int32_t) override {}
};

// The player's input as one play or serve frame reads it. The rules clear
// LeftDown and RightDown when they act on a press; the caller copies them back.
struct TPlayInput {
  std::int32_t AxisX = 0;       // ReadAxes X: mouse motion since the last poll
  std::int32_t DirectionX = 0;  // ReadDirections X: -1, 0, +1 (keyboard)
  std::int32_t DirectionZ = 0;  // ReadDirections Z: the wheel's sign
  bool LeftDown = false;
  bool RightDown = false;
  bool BackRequest = false;
};

// The state and services one rule call works with.
struct TRuleContext {
  TPlayfield& Playfield;
  TSession& Session;
  const TSettings& Settings;
  TRandom& Random;
  TSoundSink& Sound;
};

// Fixed geometry, in centipixels.
constexpr std::int32_t BallSize = 600;
constexpr std::int32_t MaxBallVX = 750;
constexpr std::int32_t MaxBallVY = 400;
constexpr std::int32_t CeilingY = 1600;
constexpr std::int32_t BallLostY = 22500;
constexpr std::int32_t WallLeft = 1600;
constexpr std::int32_t WallRight = 20800;
constexpr std::int32_t ItemTime = 700;
constexpr std::int32_t MaxCollisionRounds = 100;
// The grid in centipixels: a cell is 800 wide, cell x's centre is at
// 800 x + 2000 (the grid starts at pixel 16), and a ball touches a cell when its
// centre comes within half a cell plus its radius (400 + 300) on both axes.
constexpr std::int32_t CellSize = 800;
constexpr std::int32_t CellCentre0 = 2000;
constexpr std::int32_t TouchReach = 700;
// The game's pi.
constexpr long double Pi = 3.1415L;

// The rings use only their first DrawNum + 1 records.
inline std::int32_t RingLast(const TSettings& settings) { return Clamp(settings.DrawNum, 0, PopupCount - 1); }

// A whole number of degrees drawn at random, in radians as a 32-bit float.
inline float RandomAngle(TRandom& random) {
  return static_cast<float>(static_cast<long double>(random.Below(360)) * Pi / 180.0L);
}

// The edges of the bar, in centipixels: [BarLeft, BarRight).
inline std::int32_t BarLeft(const TPlayfield& p) { return p.BarX - p.BarSize * 800; }
inline std::int32_t BarRight(const TPlayfield& p) { return p.BarX + p.BarSize * 800 + 800; }

}  // namespace tabi
