// The keyed row copies: eight pixels a step in plain vectors, or with
// AVX-512 one masked load, compare and store for each 32 pixels of a row.
#include "render/keyed_rows.h"

#include "core/kernel_choice.h"
#include "render/blit.h"

#ifdef TABI_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace tabi {
namespace {

// Copies rectangles of 16-bit pixels while leaving the target untouched wherever the source pixel
// equals the key. CopyKeyedRows turns away empty widths and calls the row routine that KeyedChoice
// currently holds; UseKeyedRowLanes changes that choice for the calls that follow. The routines
// share one signature and must give the same pixels, so switching affects speed alone. Both
// pitches count pixels, not bytes, as they are added to 16-bit pointers.
struct TKeyedKernels {
  void (*Rows)(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t, std::int32_t, std::int32_t,
               std::uint16_t);
};

void KeyedNarrowRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                     std::int32_t width, std::int32_t rows, std::uint16_t key) {
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch)
    blit_detail::KeyedRow(to, from, width, key);
}
constexpr TKeyedKernels KeyedNarrow{KeyedNarrowRows};

#ifdef TABI_WIDE_KERNELS
__attribute__((target("avx512f,avx512bw"))) void KeyedWide16Rows(std::uint16_t* to, std::ptrdiff_t toPitch,
                                                                 const std::uint16_t* from, std::ptrdiff_t fromPitch,
                                                                 std::int32_t width, std::int32_t rows,
                                                                 std::uint16_t key) {
  const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
  if (width <= 32) {
    // One step a row (the pop-ups' digits): its mask worked out once.
    const __mmask32 inside = width == 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << width) - 1);
    for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) {
      // Lanes outside the mask are not read from memory, so a row may end right at the end of its
      // buffer.
      const __m512i s = _mm512_maskz_loadu_epi16(inside, from);
      // The compare runs under the same mask, so the zeros loaded past the width are not stored
      // even when the key is not 0.
      _mm512_mask_storeu_epi16(to, _mm512_mask_cmpneq_epi16_mask(inside, s, keys), s);
    }
    return;
  }
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) {
    for (std::int32_t i = 0; i < width; i += 32) {
      const std::int32_t n = width - i < 32 ? width - i : 32;
      // A full step is chosen apart because shifting a 32-bit 1 by 32 is undefined. A width of 70
      // takes steps of 32, 32 and 6, the last with mask 0x3F.
      const __mmask32 inside = n == 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << n) - 1);
      const __m512i s = _mm512_maskz_loadu_epi16(inside, from + i);
      _mm512_mask_storeu_epi16(to + i, _mm512_mask_cmpneq_epi16_mask(inside, s, keys), s);
    }
  }
}
constexpr TKeyedKernels KeyedWide16{KeyedWide16Rows};
TKernelChoice<TKeyedKernels> KeyedChoice{KeyedNarrow, nullptr, &KeyedWide16};
#else
TKernelChoice<TKeyedKernels> KeyedChoice{KeyedNarrow, nullptr, nullptr};
#endif

}  // namespace

void CopyKeyedRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                   std::int32_t width, std::int32_t rows, std::uint16_t key) {
  // A negative width would become a negative shift in the wide routine's mask. Zero or negative
  // rows need no test, as the row loops then do not run.
  if (width <= 0) return;
  KeyedChoice.Get().Rows(to, toPitch, from, fromPitch, width, rows, key);
}

bool UseKeyedRowLanes(std::int32_t lanes) { return KeyedChoice.Use(lanes); }

}  // namespace tabi
