// FNV-1a, 32 bits: the check values of the record files and the replays.
#pragma once

#include <cstdint>

namespace tabi {

constexpr std::uint32_t FnvStart = 2166136261u;

inline void FnvMix(std::uint32_t& h, std::uint8_t b) { h = (h ^ b) * 16777619u; }

// The value's little-endian bytes.
inline void FnvMix(std::uint32_t& h, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) FnvMix(h, static_cast<std::uint8_t>(u >> (8 * i)));
}

}  // namespace tabi
