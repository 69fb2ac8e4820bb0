// The game's rounding: to nearest, ties to even, as every conversion of a
// fraction to a whole number does.
#pragma once

#include <cmath>
#include <cstdint>

namespace tabi {

// An extended-precision value rounded. rint rounds as nearbyint does in the
// default mode, without saving the floating-point flags each time.
inline std::int32_t RoundNearest(long double v) { return static_cast<std::int32_t>(std::rint(v)); }

// n / d rounded, in whole numbers alone (exact for every n and d).
inline std::int32_t DivideRoundEven(std::int32_t n, std::int32_t d) {
  std::int32_t q = n / d;
  const std::int32_t r = n % d, twice = 2 * (r < 0 ? -r : r);
  const std::int32_t sign = (n < 0) != (d < 0) ? -1 : 1;
  const std::int32_t magnitude = d < 0 ? -d : d;
  if (twice > magnitude || (twice == magnitude && q % 2 != 0)) q += sign;
  return q;
}

// Pixel position of a centipixel value.
inline std::int32_t CentiToPixel(std::int32_t centi) { return DivideRoundEven(centi, 100); }

}  // namespace tabi
