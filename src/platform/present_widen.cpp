// The widening loops: one pixel's channel bits moved into place with masks
// and shifts, the same for every lane, so a vector does many at once.
#include "platform/present_widen.h"

#include "core/kernel_choice.h"

#include <cstring>
#include <utility>

namespace tabi::platform {

namespace {

// Inlined into each kernel, so that it is built for that kernel's instruction set.
#define TABI_INLINE [[gnu::always_inline]] inline

// GCC takes no vector size that depends on a template parameter: one each.
template <std::int32_t N>
struct TVec;
// U16 and U32 hold the same number of lanes, as the conversion in Load demands: here 8 bytes of
// 2-byte pixels and 16 bytes of 4-byte ones, four of each.
template <>
struct TVec<4> {
  using U16 = std::uint16_t __attribute__((vector_size(8)));
  using U32 = std::uint32_t __attribute__((vector_size(16)));
};
template <>
struct TVec<8> {
  using U16 = std::uint16_t __attribute__((vector_size(16)));
  using U32 = std::uint32_t __attribute__((vector_size(32)));
};
template <>
struct TVec<16> {
  using U16 = std::uint16_t __attribute__((vector_size(32)));
  using U32 = std::uint32_t __attribute__((vector_size(64)));
};

// Five bits to eight as x * 1053 >> 7 and six as x * 4139 >> 10: SDL's own
// widening, exactly, without its tables.
template <bool Xbgr, class T>
TABI_INLINE T Widen(T v) {
  // T is one uint32_t or a vector of them. The red shift needs no mask because the lanes hold
  // zero-extended 16-bit pixels. 0xF800 has red 31, and 31 * 1053 >> 7 is 255, giving 0xFFFF0000,
  // or 0xFF0000FF with Xbgr.
  const T r = ((v >> 11) * 1053) >> 7, g = (((v >> 5) & 63) * 4139) >> 10, b = ((v & 31) * 1053) >> 7;
  if constexpr (Xbgr) return 0xFF000000u | (b << 16) | (g << 8) | r;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

template <std::int32_t N>
TABI_INLINE typename TVec<N>::U32 Load(const std::uint16_t* in) {
  typename TVec<N>::U16 p;
  // Copied rather than read through a vector pointer, since a row may start at any pixel and
  // promises only 2-byte alignment.
  std::memcpy(&p, in, sizeof p);
  return __builtin_convertvector(p, typename TVec<N>::U32);
}

template <std::int32_t N, bool Xbgr>
TABI_INLINE void Row(const std::uint16_t* in, std::uint32_t* out, std::int32_t count) {
  std::int32_t i = 0;
  // Only full groups of N are loaded, so nothing past count is read or written: with N = 4 and
  // count = 10, two vectors do pixels 0 to 7 and the loop below does 8 and 9.
  for (; i + N <= count; i += N) {
    const auto w = Widen<Xbgr>(Load<N>(in + i));
    std::memcpy(out + i, &w, sizeof w);
  }
  // The type is spelled out because in[i] would deduce uint16_t and cut the result to 16 bits.
  for (; i < count; ++i) out[i] = Widen<Xbgr, std::uint32_t>(in[i]);
}

template <std::int32_t N, bool Copy, std::size_t... I>
TABI_INLINE void Twice(typename TVec<N>::U32 w, std::uint32_t* out, std::uint32_t* copy, std::index_sequence<I...>) {
  // For N = 4 the lane indices are 0, 0, 1, 1 here and 2, 2, 3, 3 for the high half.
  const typename TVec<N>::U32 low = __builtin_shufflevector(w, w, static_cast<int>(I / 2)...);
  const typename TVec<N>::U32 high = __builtin_shufflevector(w, w, static_cast<int>(N / 2 + I / 2)...);
  std::memcpy(out, &low, sizeof low);
  std::memcpy(out + N, &high, sizeof high);
  if constexpr (Copy) {
    std::memcpy(copy, &low, sizeof low);
    std::memcpy(copy + N, &high, sizeof high);
  }
}

template <std::int32_t N, bool Xbgr, bool Copy>
TABI_INLINE void RowTwice(const std::uint16_t* in, std::uint32_t* out, std::uint32_t* copy, std::int32_t count) {
  std::int32_t i = 0;
  // i counts source pixels and count target pixels. With N = 4 and count = 21 the vectors write
  // 16, and the tail writes 16 to 20 from source pixels 8, 8, 9, 9, 10, so an odd count ends on
  // half a pair.
  for (; 2 * (i + N) <= count; i += N) {
    Twice<N, Copy>(Widen<Xbgr>(Load<N>(in + i)), out + 2 * i, copy + 2 * i, std::make_index_sequence<N>{});
  }
  for (std::int32_t j = 2 * i; j < count; ++j) {
    out[j] = Widen<Xbgr, std::uint32_t>(in[j / 2]);
    if constexpr (Copy) copy[j] = out[j];
  }
}

template <std::int32_t N, bool Xbgr>
TABI_INLINE void RowTwice(const std::uint16_t* in, std::uint32_t* out, std::uint32_t* copy, std::int32_t count) {
  // Null is tested once a row, which keeps the test out of the pixel loops.
  copy != nullptr ? RowTwice<N, Xbgr, true>(in, out, copy, count) : RowTwice<N, Xbgr, false>(in, out, copy, count);
}

struct TKernels {
  void (*Row)(const std::uint16_t*, std::uint32_t*, std::int32_t, bool);
  void (*RowTwice)(const std::uint16_t*, std::uint32_t*, std::int32_t, bool, std::uint32_t*);
};

// Turns the run-time xbgr into a template argument once per row. The target attribute sits on
// these outer functions, and the inlined loops are compiled under it.
#define TABI_WIDEN_KERNELS(name, target, N)                                                              \
  target void name##Row(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr) {    \
    xbgr ? Row<N, true>(in, out, count) : Row<N, false>(in, out, count);                                 \
  }                                                                                                      \
  target void name##RowTwice(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr, \
                             std::uint32_t* copy) {                                                      \
    xbgr ? RowTwice<N, true>(in, out, copy, count) : RowTwice<N, false>(in, out, copy, count);           \
  }                                                                                                      \
  constexpr TKernels name{name##Row, name##RowTwice};

// The empty argument means no target attribute: this kernel uses only what the whole build may
// use.
TABI_WIDEN_KERNELS(Narrow, , 4)
#ifdef TABI_WIDE_KERNELS
TABI_WIDEN_KERNELS(Wide8, __attribute__((target("avx2"))), 8)
TABI_WIDEN_KERNELS(Wide16, __attribute__((target("avx512f"))), 16)
#endif

#ifdef TABI_WIDE_KERNELS
TKernelChoice<TKernels> Choice{Narrow, &Wide8, &Wide16};
#else
TKernelChoice<TKernels> Choice{Narrow, nullptr, nullptr};
#endif

const TKernels& Kernels() { return Choice.Get(); }

}  // namespace

void WidenRow(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr) {
  Kernels().Row(in, out, count, xbgr);
}

// count is the width written, so (count + 1) / 2 source pixels are read. A copy that is not null
// needs room for count pixels too.
void WidenRowTwice(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr, std::uint32_t* copy) {
  Kernels().RowTwice(in, out, count, xbgr, copy);
}

// Acts on the same Choice that Kernels reads, so both row functions are switched together.
bool UseWidenLanes(std::int32_t lanes) { return Choice.Use(lanes); }

}  // namespace tabi::platform
