// The game's rounding: to nearest, ties to even, as every conversion of a
// fraction to a whole number does.
#pragma once

#include <cmath>
#include <cstdint>

namespace tabi {

// An extended-precision value rounded. rint rounds as nearbyint does in the
// default mode, without saving the floating-point flags each time.
inline std::int32_t RoundNearest(long double v) { return static_cast<std::int32_t>(std::rint(v)); }

// n / d rounded, in whole numbers alone (exact for every n and d): the
// magnitudes divided unsigned, which a constant divisor makes a multiply.
inline std::int32_t DivideRoundEven(std::int32_t n, std::int32_t d) {
  const std::uint32_t un = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  const std::uint32_t ud = d < 0 ? 0u - static_cast<std::uint32_t>(d) : static_cast<std::uint32_t>(d);
  std::uint32_t q = un / ud;
  const std::uint32_t twice = 2 * (un - q * ud);  // below 2^32: the rest is below ud
  q += static_cast<std::uint32_t>(twice > ud || (twice == ud && (q & 1) != 0));
  return static_cast<std::int32_t>((n < 0) != (d < 0) ? 0u - q : q);
}

// Pixel position of a centipixel value.
inline std::int32_t CentiToPixel(std::int32_t centi) { return DivideRoundEven(centi, 100); }

}  // namespace tabi
