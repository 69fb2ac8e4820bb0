// Which of a unit's kernel sets runs: the widest vectors the processor has
// (asked once), or the width a test asks for. The blender and the window
// picture's widening share it.
#pragma once

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TABI_WIDE_KERNELS 1
#endif

namespace tabi {

template <class TKernels>
class TKernelChoice {
 public:
  // wide8 and wide16 are null where they are not built.
  constexpr TKernelChoice(const TKernels& narrow, const TKernels* wide8, const TKernels* wide16)
      : narrow_(narrow), wide8_(wide8), wide16_(wide16) {}

  const TKernels& Get() {
    if (chosen_ == nullptr) chosen_ = &Widest();
    return *chosen_;
  }

  // 4, 8 or 16 lanes of 32 bits, or 0 for the widest; false for a width this
  // processor (or this build) lacks.
  bool Use(std::int32_t lanes) {
    if (lanes == 0 || lanes == 4) {
      chosen_ = lanes == 0 ? &Widest() : &narrow_;
      return true;
    }
    if (lanes == 8 && Has8()) {
      chosen_ = wide8_;
      return true;
    }
    if (lanes == 16 && Has16()) {
      chosen_ = wide16_;
      return true;
    }
    return false;
  }

 private:
  bool Has8() const {
#ifdef TABI_WIDE_KERNELS
    return wide8_ != nullptr && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
  }
  bool Has16() const {
#ifdef TABI_WIDE_KERNELS
    // The sixteen-lane kernels may also use AVX-512's 16-bit steps.
    return wide16_ != nullptr && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
  }
  const TKernels& Widest() const { return Has16() ? *wide16_ : Has8() ? *wide8_ : narrow_; }

  const TKernels& narrow_;
  const TKernels* wide8_;
  const TKernels* wide16_;
  const TKernels* chosen_ = nullptr;
};

}  // namespace tabi
