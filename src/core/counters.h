// The wrapping and saturating counter steps every screen and rule uses.
#pragma once

#include <cstdint>

namespace tabi {

// counter += step; at or above limit it becomes value.
inline void StepUp(std::int32_t& counter, std::int32_t step, std::int32_t limit, std::int32_t value) {
  counter += step;
  if (counter >= limit) counter = value;
}
// counter -= step; at or below limit it becomes value.
inline void StepDown(std::int32_t& counter, std::int32_t step, std::int32_t limit, std::int32_t value) {
  counter -= step;
  if (counter <= limit) counter = value;
}

// A step of s in lo..hi: forward adds s and a result beyond hi becomes lo;
// backward subtracts s and a result below lo becomes hi. A value left outside
// the range (a hand-edited file, a shorter theme) comes back into it at once.
inline std::int32_t WrapStep(std::int32_t value, std::int32_t s, std::int32_t lo, std::int32_t hi, bool forward) {
  const std::int64_t r = forward ? std::int64_t{value} + s : std::int64_t{value} - s;
  if (r < lo || r > hi) return forward ? lo : hi;
  return static_cast<std::int32_t>(r);
}

}  // namespace tabi
