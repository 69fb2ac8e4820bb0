// Small integer helpers shared by the rules, the renderer and the platform.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tabi {

inline std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::clamp(v, lo, hi); }
inline std::int32_t Sign(std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace tabi
