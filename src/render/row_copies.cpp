// The row copies: eight pixels a step in plain vectors, or with AVX-512 one
// load and store (masked, and compared with the key where keyed) for each
// 32 pixels of a row.
#include "render/row_copies.h"

#include "core/kernel_choice.h"
#include "render/blit.h"

#ifdef TABI_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace tabi {
namespace {

// Copies rows of 16-bit pixels through a pair of function pointers, one keyed and one plain, taken
// from RowChoice. The narrow pair hands each row to the routines in blit_detail; the wide pair
// loads and stores up to 32 pixels itself and masks off what lies beyond the row. CopyKeyedRows
// and CopyRows turn away empty widths before they call a kernel, and UseRowCopyLanes passes a
// requested width to the choice that both share.
struct TRowKernels {
  void (*Rows)(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t, std::int32_t, std::int32_t,
               std::uint16_t);
  void (*Plain)(std::uint16_t*, std::ptrdiff_t, const std::uint16_t*, std::ptrdiff_t, std::int32_t, std::int32_t);
};

void KeyedNarrowRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                     std::int32_t width, std::int32_t rows, std::uint16_t key) {
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch)
    blit_detail::KeyedRow(to, from, width, key);
}
void PlainNarrowRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                     std::int32_t width, std::int32_t rows) {
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) blit_detail::CopyRow(to, from, width);
}
constexpr TRowKernels RowsNarrow{KeyedNarrowRows, PlainNarrowRows};

#ifdef TABI_WIDE_KERNELS
// The target attribute lets this function use AVX-512 F and BW whatever the rest of the file is
// built for, so it may run only on a processor that has both.
__attribute__((target("avx512f,avx512bw"))) void KeyedWide16Rows(std::uint16_t* to, std::ptrdiff_t toPitch,
                                                                 const std::uint16_t* from, std::ptrdiff_t fromPitch,
                                                                 std::int32_t width, std::int32_t rows,
                                                                 std::uint16_t key) {
  const __m512i keys = _mm512_set1_epi16(static_cast<short>(key));
  // A full row has a mask of its own because shifting a 32-bit 1 by 32 is undefined. Width 5 gives
  // (1 << 5) - 1 = 31, the five lowest lanes.
  if (width <= 32) {
    // One step a row (the pop-ups' digits): its mask worked out once.
    const __mmask32 inside = width == 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << width) - 1);
    for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) {
      // Lanes outside the mask are not read from memory but set to zero, so the load cannot run
      // past the row.
      const __m512i s = _mm512_maskz_loadu_epi16(inside, from);
      // The compare runs under the same mask, so a lane is stored only if it is inside the row and
      // differs from the key; the target keeps its other pixels.
      _mm512_mask_storeu_epi16(to, _mm512_mask_cmpneq_epi16_mask(inside, s, keys), s);
    }
    return;
  }
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) {
    for (std::int32_t i = 0; i < width; i += 32) {
      // Width 70 takes steps of 32, 32 and 6, the last with the mask 63.
      const std::int32_t n = width - i < 32 ? width - i : 32;
      const __mmask32 inside = n == 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << n) - 1);
      const __m512i s = _mm512_maskz_loadu_epi16(inside, from + i);
      _mm512_mask_storeu_epi16(to + i, _mm512_mask_cmpneq_epi16_mask(inside, s, keys), s);
    }
  }
}
__attribute__((target("avx512f,avx512bw"))) void PlainWide16Rows(std::uint16_t* to, std::ptrdiff_t toPitch,
                                                                 const std::uint16_t* from, std::ptrdiff_t fromPitch,
                                                                 std::int32_t width, std::int32_t rows) {
  for (std::int32_t row = 0; row < rows; ++row, to += toPitch, from += fromPitch) {
    std::int32_t i = 0;
    // Whole steps need no mask, as i + 32 <= width keeps them inside the row. Width 70 leaves i at
    // 64.
    for (; i + 32 <= width; i += 32) _mm512_storeu_si512(to + i, _mm512_loadu_si512(from + i));
    // Here 1 to 31 pixels remain, so the shift stays below 32 and needs no case for a full mask. A
    // width divisible by 32 skips this.
    if (i < width) {
      const auto inside = static_cast<__mmask32>((1u << (width - i)) - 1);
      _mm512_mask_storeu_epi16(to + i, inside, _mm512_maskz_loadu_epi16(inside, from + i));
    }
  }
}
constexpr TRowKernels RowsWide16{KeyedWide16Rows, PlainWide16Rows};
// Keyed and plain kernels sit in one entry, so a single choice of width serves both copies.
TKernelChoice<TRowKernels> RowChoice{RowsNarrow, nullptr, &RowsWide16};
#else
TKernelChoice<TRowKernels> RowChoice{RowsNarrow, nullptr, nullptr};
#endif

}  // namespace

void CopyKeyedRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                   std::int32_t width, std::int32_t rows, std::uint16_t key) {
  // A negative width would become a shift count in the wide kernel's mask, which is undefined.
  // Rows need no such test: with none the loops do not run.
  if (width <= 0) return;
  RowChoice.Get().Rows(to, toPitch, from, fromPitch, width, rows, key);
}

void CopyRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
              std::int32_t width, std::int32_t rows) {
  if (width <= 0) return;
  RowChoice.Get().Plain(to, toPitch, from, fromPitch, width, rows);
}

bool UseRowCopyLanes(std::int32_t lanes) { return RowChoice.Use(lanes); }

}  // namespace tabi
