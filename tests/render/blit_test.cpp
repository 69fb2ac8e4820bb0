// The fast sprite copy against the surface's own copy, and the exact rounding helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/blit.h"
#include "render/row_copies.h"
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

// Each width's own path (the four- and eight-pixel keyed steps, rows copied
// eight pixels a step with their tails), cut at each edge, keyed and plain,
// against the surface's copy.
TEST(Blit, EveryWidthAtTheEdgesMatchesTheSurfaceCopy) {
  struct TCase {
    std::int32_t X, Y;
  };
  const TCase places[] = {
      {5, 4},    // inside
      {-3, 4},   // cut at the left
      {30, 4},   // cut at the right
      {5, -5},   // cut at the top
      {5, 17},   // cut at the bottom
      {-2, -2},  // cut at a corner
  };
  TSurface source(48, 12);
  for (std::int32_t i = 0; i < 48 * 12; ++i)
    source.Pixels()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i % 5);
  source.SetColorKey(0);  // every fifth pixel is the key
  for (const std::int32_t w : {1, 3, 4, 5, 7, 8, 9, 12, 16, 17, 33}) {
    for (const std::int32_t h : {1, 8, 9}) {
      for (const TCase& p : places) {
        for (const bool keyed : {true, false}) {
          TSurface fast(37, 22);
          for (std::int32_t i = 0; i < 37 * 22; ++i)
            fast.Pixels()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1000 + i);
          TSurface slow = fast;
          const TRect rect = MakeRect(1, 2, w, h);
          Blit(fast, p.X, p.Y, source, rect, keyed);
          slow.CopyRect(p.X, p.Y, source, rect, keyed);
          ASSERT_EQ(fast.Pixels(), slow.Pixels()) << w << "x" << h << " at " << p.X << "," << p.Y << " keyed " << keyed;
        }
      }
    }
  }
}

// The row copies of every vector width, keyed and plain, rows narrower and
// wider than a step of each, against the surface's copy: nothing beside the
// rows changes.
TEST(RowCopies, EveryWidthMatchesTheSurfaceCopy) {
  std::mt19937 rng(11);
  for (const std::int32_t lanes : {4, 16}) {
    if (!UseRowCopyLanes(lanes)) continue;
    for (const bool keyed : {true, false}) {
      SCOPED_TRACE(testing::Message() << lanes << " lanes, keyed " << keyed);
      for (std::int32_t width = 1; width <= 80; ++width) {
        TSurface source(90, 9), fast(100, 12);
        const std::uint16_t key = static_cast<std::uint16_t>(rng() % 4);
        source.SetColorKey(key);
        for (std::uint16_t& p : source.Pixels()) p = static_cast<std::uint16_t>(rng() % 8);  // keys often
        for (std::uint16_t& p : fast.Pixels()) p = static_cast<std::uint16_t>(rng());
        TSurface slow = fast;
        const std::int32_t x = 100 - width - static_cast<std::int32_t>(rng() % (101 - width)), rows = 1 + width % 9;
        if (keyed)
          CopyKeyedRows(fast.Row(2) + x, fast.Width(), source.Row(0) + 3, source.Width(), width, rows, key);
        else
          CopyRows(fast.Row(2) + x, fast.Width(), source.Row(0) + 3, source.Width(), width, rows);
        slow.CopyRect(x, 2, source, MakeRect(3, 0, width, rows), keyed);
        ASSERT_EQ(fast.Pixels(), slow.Pixels()) << width << " wide at " << x;
      }
    }
  }
  UseRowCopyLanes(0);
}

TEST(Rounding, HalvesGoToEven) {
  const std::int32_t big = std::numeric_limits<std::int32_t>::max(), least = std::numeric_limits<std::int32_t>::min();
  for (const std::int32_t d : {100, 1, 2, 3, 7, -1, -2, -7, -100, 65536, big, least}) {
    std::vector<std::int32_t> values{big, big - 50, least, least + 1, least + 50};
    for (std::int32_t n = -2000; n <= 2000; ++n) values.push_back(n);
    for (const std::int32_t n : values) {
      if (n == least && d == -1) continue;  // the quotient does not fit
      ASSERT_EQ(DivideRoundEven(n, d), static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(n) / d)))
          << n << " / " << d;
    }
  }
  // The sparks divide by 100 as doubles: the same for every 32-bit number.
  std::mt19937 rng(3);
  std::vector<std::int32_t> values{big, big - 50, least, least + 50, 50, -50, 150, -150, 250, -250};
  for (std::int32_t i = 0; i < 100000; ++i) values.push_back(static_cast<std::int32_t>(rng()));
  for (const std::int32_t n : values) {
    ASSERT_EQ(DivideRoundEven(n, 100), static_cast<std::int64_t>(std::nearbyint(static_cast<double>(n) / 100.0))) << n;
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
