// The fast sprite copy against the surface's own copy, and the exact rounding helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/blit.h"
#include "render/primitives.h"

namespace tabi {
namespace {

TEST(Blit, MatchesTheSurfaceCopyOnRandomInput) {
  std::mt19937 rng(5);
  auto any = [&](std::int32_t lo, std::int32_t hi) { return lo + static_cast<std::int32_t>(rng() % (hi - lo + 1)); };
  for (std::int32_t round = 0; round < 4000; ++round) {
    TSurface source(any(1, 40), any(1, 20)), fast(any(1, 40), any(1, 20));
    const std::uint16_t key = static_cast<std::uint16_t>(rng() % 4);
    source.SetColorKey(key);
    for (std::uint16_t& p : source.Pixels()) p = static_cast<std::uint16_t>(rng() % 8);  // keys often
    for (std::uint16_t& p : fast.Pixels()) p = static_cast<std::uint16_t>(rng());
    TSurface slow = fast;
    const TRect rect{any(-5, 45), any(-5, 25), any(-5, 45), any(-5, 25)};
    const std::int32_t x = any(-45, 45), y = any(-25, 25);
    const bool keyed = rng() % 2 == 0;
    Blit(fast, x, y, source, rect, keyed);
    slow.CopyRect(x, y, source, rect, keyed);
    ASSERT_EQ(fast.Pixels(), slow.Pixels()) << "round " << round;
  }
}

TEST(Rounding, HalvesGoToEven) {
  for (std::int32_t n = -2000; n <= 2000; ++n) {
    ASSERT_EQ(DivideRoundEven(n, 100), static_cast<std::int32_t>(std::nearbyint(n / 100.0L))) << n;
  }
  struct TCase {
    long double Value;
    std::int32_t Rounded;
  };
  for (const TCase& c : {TCase{0.5L, 0}, TCase{1.5L, 2}, TCase{2.5L, 2}, TCase{-2.5L, -2}, TCase{-3.5L, -4}}) {
    EXPECT_EQ(RoundNearest(c.Value), c.Rounded);
    EXPECT_EQ(RoundNearest(static_cast<float>(c.Value)), c.Rounded);
  }
}

}  // namespace
}  // namespace tabi
