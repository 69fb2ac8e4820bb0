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

}  // namespace tabi
