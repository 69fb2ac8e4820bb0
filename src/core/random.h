// The game's one random generator (PCG32): seeded from the clock or a demo.
#pragma once

#include <cstdint>

namespace tabi {

class TRandom {
 public:
  void Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }
  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // A whole number drawn uniformly from 0..n - 1 (0 when n is not positive).
  std::int32_t Below(std::int32_t n) {
    if (n <= 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(Next()) * static_cast<std::uint64_t>(n)) >> 32);
  }
  std::uint64_t State() const { return state_; }

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace tabi
