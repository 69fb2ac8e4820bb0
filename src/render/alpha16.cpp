// The fast blender: the same word arithmetic on as many pixel pairs per step
// as the processor's vectors hold (16, 8 or 4: the kernels are built for each
// width and the widest the processor has is picked once), then four, then
// single pairs for the rest of a row; at sixteen, masked steps do the rest.
#include <bit>
#include <cstring>
#include <utility>

#include "render/alpha16.h"

#include "core/kernel_choice.h"

#ifdef TABI_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace tabi {
namespace {

// Two neighbouring pixels are loaded as one word with the left one in the low half. Carries and
// shifts that leave the left pixel must land in the right one's lowest bit, which depends on this
// order.
static_assert(std::endian::native == std::endian::little, "pairs are read as little-endian words");

using V4 = std::uint32_t __attribute__((vector_size(16)));
using V8 = std::uint32_t __attribute__((vector_size(32)));
using V16 = std::uint32_t __attribute__((vector_size(64)));
// Counts pixel pairs, not pixels: a V4 has 4 lanes and covers 8 pixels.
template <class V>
constexpr std::int32_t Lanes = sizeof(V) / sizeof(std::uint32_t);

// Everything below an entry kernel is inlined into it, so that it is built
// for that kernel's instruction set.
#define TABI_INLINE [[gnu::always_inline]] inline
// The same for the blend operations: a wide vector must never cross a call
// between a kernel and code built for another instruction set (their calling
// conventions differ), not even in an unoptimised build.
#define TABI_LAMBDA __attribute__((always_inline))

// Masks for one pixel format, each repeated in both halves of the word. A keeps the bits that
// enter a sum, C picks the bits where the fields' carries land, and H, Q2, Q3 and Q4 keep what
// belongs to each field after a shift right by 1, 2, 3 or 4.
template <bool Is555>
struct TK;
template <>
struct TK<true> {
  // A clears bits 5, 10 and 15, the lowest of green, the lowest of red and the unused one, so that
  // each field's carry has an empty place to land.
  static constexpr std::uint32_t A = 0x7BDF7BDF, C = 0x84208420, H = 0x3DEF3DEF, Q2 = 0x1CE71CE7, Q3 = 0x0C630C63,
                                 Q4 = 0x04210421, White = 0x7FFF7FFF;
};
template <>
struct TK<false> {
  // All sixteen bits are in use here, so Sat first shifts right by one. A then clears bits 4, 10
  // and 15, and every field has lost its lowest bit.
  static constexpr std::uint32_t A = 0x7BEF7BEF, C = 0x84108410, H = 0x7BEF7BEF, Q2 = 0x39E739E7, Q3 = 0x18E318E3,
                                 Q4 = 0x08610861, White = 0xFFFFFFFF;
};

// Adds two pairs field by field and holds a field that overflows at its top, without branches. The
// price is precision: the low bits cleared to make room for carries are lost from both operands,
// even when the other one is zero.
template <bool Is555, class T>
TABI_INLINE T Sat(T x, T y) {
  using K = TK<Is555>;
  if constexpr (Is555) {
    const T r = (x & K::A) + (y & K::A);
    const T c = r & K::C;
    // A carry minus itself shifted down by five is a run of ones filling the field below it. Blue
    // 20 + 15 gives 0x23 with carry 0x20; 0x20 - 0x01 is 0x1F, so blue becomes 31. The carry bit
    // itself stays set as green's lowest bit.
    return r | (c - (c >> 5));
  } else {
    const T r = ((x >> 1) & K::A) + ((y >> 1) & K::A);
    const T c = r & K::C;
    // Blue 20 + 16 is added as 10 + 8 = 0x12; its carry 0x10 gives the fill 0x0F, and 0x1F shifted
    // back is 0x3E. Blue therefore tops out at 30, not 31, and the carry ends up as green's lowest
    // bit.
    return (r | (c - (c >> 4))) << 1;
  }
}

// Sat(~x, ~y) with the complements folded into the masks (and-not): a
// complement of its own becomes a three-operand logic step, which also reads
// its target register and so chains each vector step to the one before.
template <bool Is555, class T>
TABI_INLINE T SatOfComplements(T x, T y) {
  using K = TK<Is555>;
  if constexpr (Is555) {
    const T r = (~x & K::A) + (~y & K::A);
    const T c = r & K::C;
    return r | (c - (c >> 5));
  } else {
    const T r = (~(x >> 1) & K::A) + (~(y >> 1) & K::A);
    const T c = r & K::C;
    return (r | (c - (c >> 4))) << 1;
  }
}

template <bool Is555, class T>
TABI_INLINE T Sub(T x, T y) {
  return ~SatOfComplements<Is555>(x, y);
}

// The shift drops each field's lowest bit into the top of the field below, and H removes it there.
// Two halves can then be added without a carry: 15 + 15 is 30 in a five-bit field.
template <bool Is555, class T>
TABI_INLINE T Half(T x) {
  return (x >> 1) & TK<Is555>::H;
}

// k sixteenths as masks: which terms are summed, and whether the sum is taken from p.
struct TWeight {
  std::uint32_t M1 = 0, M2 = 0, M3 = 0, M4 = 0, Complement = 0;
  // Takes k from 0 to 16. The terms chosen add up to j sixteenths, the distance to the nearer end,
  // and above the middle the sum is taken from the whole: k = 12 gives j = 4 and p - p/4.
  explicit TWeight(std::int32_t k) {
    std::int32_t j = 8 - (k > 8 ? k - 8 : 8 - k);
    // Seven would need three terms (4 + 2 + 1), nine only two (8 + 1). So k = 9 is summed
    // directly, and k = 7 is the whole less nine sixteenths.
    if (j == 7) j = 9;
    M1 = (j & 8) ? ~0u : 0;
    M2 = (j & 4) ? ~0u : 0;
    M3 = (j & 2) ? ~0u : 0;
    M4 = (j & 1) ? ~0u : 0;
    // k = 9 is left out because its j is already 9; k = 7 is let in because its j now stands for
    // the part to take away.
    Complement = (k > 9 || k == 7) ? ~0u : 0;
  }
};

// Scales every field of p by the weight with shifts and masks alone. Each term is truncated by
// itself, so results can fall below the exact product: for 31 at k = 5 the terms are 7 + 1 = 8,
// and at k = 11 the result is 31 - 8 = 23.
template <bool Is555, class T>
TABI_INLINE T Weigh(T p, const TWeight& w) {
  using K = TK<Is555>;
  const T s = ((p >> 1) & (K::H & w.M1)) + ((p >> 2) & (K::Q2 & w.M2)) + ((p >> 3) & (K::Q3 & w.M3)) +
              ((p >> 4) & (K::Q4 & w.M4));
  // No field borrows from its neighbour, because the chosen terms never exceed the field they came
  // from.
  return ((p - s) & w.Complement) | (s & ~w.Complement);
}

// ~Weigh(~p, w) without a complement of p: the masks have as many clear top
// bits as they are shifted, so (~p >> n) & m is ~(p >> n) & m, and ~p - s is ~(p + s).
template <bool Is555, class T>
TABI_INLINE T WeighComplement(T p, const TWeight& w) {
  using K = TK<Is555>;
  const T s = (~(p >> 1) & (K::H & w.M1)) + (~(p >> 2) & (K::Q2 & w.M2)) + (~(p >> 3) & (K::Q3 & w.M3)) +
              (~(p >> 4) & (K::Q4 & w.M4));
  return ((p + s) & w.Complement) | ~(s | w.Complement);
}

// Pitch is in bytes, so the step is made on a byte pointer; the row is widened first to keep the
// product out of 32-bit arithmetic.
std::uint16_t* RowOf(const TSurfaceDesc& d, std::int32_t y) {
  return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(d.Bits) +
                                          static_cast<std::ptrdiff_t>(y) * d.Pitch);
}

// Step pairs of one row of vectors of type V; pairs whose source word equals
// skip keep the target word.
template <class V, class Op>
TABI_INLINE void SpriteStep(std::uint16_t* d, const std::uint16_t* s, std::uint32_t skip, const Op& op) {
  V dv, sv;
  std::memcpy(&dv, d, sizeof dv);
  std::memcpy(&sv, s, sizeof sv);
  const V keep = reinterpret_cast<V>(sv == (V{} + skip));
  const V r = (dv & keep) | (op(dv, sv) & ~keep);
  std::memcpy(d, &r, sizeof r);
}

#ifdef TABI_WIDE_KERNELS
// The first n of sixteen pairs (0 < n <= 16).
inline __mmask16 FirstPairs(std::int32_t n) { return static_cast<__mmask16>((1u << n) - 1); }

// The pairs of sixteen inside the mask by masked loads and stores: nothing
// past them is read or written, and skipped pairs are not stored. Built for
// AVX-512 alone and reached only from its kernels; no vector crosses its call.
template <class Op>
__attribute__((target("avx512f"))) inline void MaskedStep(std::uint16_t* d, const std::uint16_t* s, __mmask16 inside,
                                                          std::uint32_t skip, const Op& op) {
  const auto dv = reinterpret_cast<V16>(_mm512_maskz_loadu_epi32(inside, d));
  const auto sv = reinterpret_cast<V16>(_mm512_maskz_loadu_epi32(inside, s));
  const __mmask16 draw =
      _mm512_mask_cmpneq_epu32_mask(inside, reinterpret_cast<__m512i>(sv), _mm512_set1_epi32(static_cast<int>(skip)));
  _mm512_mask_storeu_epi32(d, draw, reinterpret_cast<__m512i>(op(dv, sv)));
}
#endif

// Whole steps: masked at sixteen lanes, a blend of kept and new words at the others.
template <class V, class Op>
TABI_INLINE void WholeStep(std::uint16_t* d, const std::uint16_t* s, std::uint32_t skip, const Op& op) {
#ifdef TABI_WIDE_KERNELS
  if constexpr (Lanes<V> == 16) {
    MaskedStep(d, s, FirstPairs(16), skip, op);
    return;
  }
#endif
  SpriteStep<V>(d, s, skip, op);
}

template <class V, class Op>
TABI_INLINE void SpriteRow(std::uint16_t* d, const std::uint16_t* s, std::int32_t pairs, std::uint32_t skip,
                           const Op& op) {
  std::int32_t i = 0;
  for (; i + Lanes<V> <= pairs; i += Lanes<V>) WholeStep<V>(d + 2 * i, s + 2 * i, skip, op);
#ifdef TABI_WIDE_KERNELS
  if constexpr (Lanes<V> == 16) {
    // The rest in one masked step.
    if (i < pairs) MaskedStep(d + 2 * i, s + 2 * i, FirstPairs(pairs - i), skip, op);
    return;
  }
#endif
  if constexpr (Lanes < V >> 4) {
    for (; i + 4 <= pairs; i += 4) SpriteStep<V4>(d + 2 * i, s + 2 * i, skip, op);
  }
  for (; i < pairs; ++i) {
    std::uint32_t dw, sw;
    std::memcpy(&dw, d + 2 * i, 4);
    std::memcpy(&sw, s + 2 * i, 4);
    if (sw == skip) continue;
    dw = op(dw, sw);
    std::memcpy(d + 2 * i, &dw, 4);
  }
}

template <class V, class Op>
TABI_INLINE void FillStep(std::uint16_t* d, const Op& op) {
  V dv;
  std::memcpy(&dv, d, sizeof dv);
  dv = op(dv);
  std::memcpy(d, &dv, sizeof dv);
}

#ifdef TABI_WIDE_KERNELS
// The pairs of sixteen inside the mask by masked loads and stores, as MaskedStep.
template <class Op>
__attribute__((target("avx512f"))) inline void MaskedFillStep(std::uint16_t* d, __mmask16 inside, const Op& op) {
  const auto dv = reinterpret_cast<V16>(_mm512_maskz_loadu_epi32(inside, d));
  _mm512_mask_storeu_epi32(d, inside, reinterpret_cast<__m512i>(op(dv)));
}
#endif

template <class V, class Op>
TABI_INLINE void FillRow(std::uint16_t* d, std::int32_t pairs, const Op& op) {
  std::int32_t i = 0;
  for (; i + Lanes<V> <= pairs; i += Lanes<V>) FillStep<V>(d + 2 * i, op);
#ifdef TABI_WIDE_KERNELS
  if constexpr (Lanes<V> == 16) {
    // The rest in one masked step (the shadows, the guide line's dashes).
    if (i < pairs) MaskedFillStep(d + 2 * i, FirstPairs(pairs - i), op);
    return;
  }
#endif
  if constexpr (Lanes < V >> 4) {
    for (; i + 4 <= pairs; i += 4) FillStep<V4>(d + 2 * i, op);
  }
  for (; i < pairs; ++i) {
    std::uint32_t dw;
    std::memcpy(&dw, d + 2 * i, 4);
    dw = op(dw);
    std::memcpy(d + 2 * i, &dw, 4);
  }
}

TABI_INLINE std::uint32_t WordAt(const std::uint8_t* at) {
  std::uint32_t w;
  std::memcpy(&w, at, 4);
  return w;
}

// The pairs of three rows, one a row, at d and p.
template <class Op>
TABI_INLINE void DotStep(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* p, std::ptrdiff_t pPitch,
                         std::uint32_t skip, const Op& op) {
  const V4 dv{WordAt(d), WordAt(d + dPitch), WordAt(d + 2 * dPitch), 0};
  const V4 sv{WordAt(p), WordAt(p + pPitch), WordAt(p + 2 * pPitch), 0};
  const V4 keep = reinterpret_cast<V4>(sv == (V4{} + skip));
  const V4 r = (dv & keep) | (op(dv, sv) & ~keep);
  const std::uint32_t r0 = r[0], r1 = r[1], r2 = r[2];
  std::memcpy(d, &r0, 4);
  std::memcpy(d + dPitch, &r1, 4);
  std::memcpy(d + 2 * dPitch, &r2, 4);
}

// The clipped placement of a sprite: target rows and columns and the source's first pixel.
struct TSpriteClip {
  // X, Y, L and T are in pixels, Pairs in two-pixel words.
  std::int32_t X, Y, Rows, Pairs, L, T;
};

TABI_INLINE bool ClipSprite(const TSurfaceDesc& t, std::int32_t x, std::int32_t y, const TSurfaceDesc& s, TRect r,
                            TSpriteClip& out) {
  std::int32_t L = r.Left, T = r.Top;
  // One past the last target column and row, taken before clipping moves x, y, L and T.
  std::int32_t xe = x + r.Right - r.Left, ye = y + r.Bottom - r.Top;
  if (xe < 0 || ye < 0 || x > t.Width || y > t.Height || L < 0 || L > s.Width || T < 0 || T > s.Height) return false;
  if (x < 0) {
    // A sprite at x = -3 starts three pixels further into the source.
    L -= x;
    x = 0;
  }
  if (y < 0) {
    T -= y;
    y = 0;
  }
  if (xe > t.Width) xe = t.Width;
  if (ye > t.Height) ye = t.Height;
  // A rectangle that still reaches outside the source after clipping to the target is refused
  // whole, not trimmed. With a source 64 wide, Left = 40 and 32 columns left, 72 is too far and
  // nothing is drawn.
  if (L + (xe - x) > s.Width || T + (ye - y) > s.Height) return false;
  // An odd width loses its last column: 33 pixels are 16 pairs.
  out = TSpriteClip{x, y, ye - y, (xe - x) / 2, L, T};
  // Also turns away empty and mirrored rectangles, so callers can rely on at least one row and one
  // pair.
  return out.Rows > 0 && out.Pairs > 0;
}

// Whether the sprite is a dot of three rows (one pair a row) whole inside
// both surfaces, where clipping would change nothing.
TABI_INLINE bool WholeDot(const TSurfaceDesc& t, std::int32_t x, std::int32_t y, const TSurfaceDesc& s, TRect r) {
  const std::int32_t w = r.Right - r.Left;
  return (w == 2 || w == 3) && r.Bottom - r.Top == 3 && x >= 0 && y >= 0 && x + w <= t.Width && y + 3 <= t.Height &&
         r.Left >= 0 && r.Top >= 0 && r.Right <= s.Width && r.Bottom <= s.Height;
}

template <class V, class Op>
TABI_INLINE void BlendSprite(const TSurfaceDesc& t, std::int32_t x, std::int32_t y, const TSurfaceDesc& s, TRect r,
                             std::uint32_t skip, const Op& op) {
  if (WholeDot(t, x, y, s, r)) {
    // The sparks' dots, most pieces of a frame: straight to their step.
    DotStep(reinterpret_cast<std::uint8_t*>(RowOf(t, y) + x), t.Pitch,
            reinterpret_cast<const std::uint8_t*>(RowOf(s, r.Top) + r.Left), s.Pitch, skip, op);
    return;
  }
  TSpriteClip c;
  if (!ClipSprite(t, x, y, s, r, c)) return;
  auto* d = reinterpret_cast<std::uint8_t*>(RowOf(t, c.Y) + c.X);
  auto* p = reinterpret_cast<const std::uint8_t*>(RowOf(s, c.T) + c.L);
  const std::ptrdiff_t dPitch = t.Pitch, pPitch = s.Pitch;  // copies: the stores cannot change them
  const auto rows = [&](const auto& row) TABI_LAMBDA {
    for (std::int32_t n = 0; n < c.Rows; ++n, d += dPitch, p += pPitch) {
      row(reinterpret_cast<std::uint16_t*>(d), reinterpret_cast<const std::uint16_t*>(p));
    }
  };
  if (c.Pairs == 1 && c.Rows == 3) {
    // A dot of three rows (the sparks' pieces): its pairs side by side in one
    // vector, so that the operation runs once for the dot.
    DotStep(d, dPitch, p, pPitch, skip, op);
  } else if (c.Pairs == 1) {
    // A dot: one pair a row.
    rows([&](std::uint16_t* to, const std::uint16_t* from) TABI_LAMBDA {
      std::uint32_t dw, sw;
      std::memcpy(&dw, to, 4);
      std::memcpy(&sw, from, 4);
      if (sw == skip) return;
      dw = op(dw, sw);
      std::memcpy(to, &dw, 4);
    });
  } else if (c.Pairs == Lanes<V>) {
    // One step a row (the sparks' 32-pixel flashes at the widest width).
    rows([&](std::uint16_t* to, const std::uint16_t* from) TABI_LAMBDA { WholeStep<V>(to, from, skip, op); });
  } else {
#ifdef TABI_WIDE_KERNELS
    if constexpr (Lanes<V> == 16) {
      if (c.Pairs < 16) {
        // Less than a step a row (the balls, their trails, the bar's): the
        // mask worked out once for all the rows.
        const __mmask16 inside = FirstPairs(c.Pairs);
        rows([&](std::uint16_t* to, const std::uint16_t* from) TABI_LAMBDA { MaskedStep(to, from, inside, skip, op); });
        return;
      }
    }
#endif
    rows([&](std::uint16_t* to, const std::uint16_t* from) TABI_LAMBDA { SpriteRow<V>(to, from, c.Pairs, skip, op); });
  }
}

template <bool Is555, class V>
TABI_INLINE void Blend50As(std::uint32_t mask, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,
                           const TSurfaceDesc& s, TRect r, std::uint8_t mode) {
  // Each mode skips the pair that should change nothing: black when adding, the mask colour when
  // mixing, white when subtracting. The skip is also needed for exact results, since Sat would
  // clear low bits of the target even for a black source. An unknown mode draws nothing.
  switch (mode) {
    case BlendAdd: BlendSprite<V>(t, x, y, s, r, 0, [](auto d, auto v) TABI_LAMBDA { return Sat<Is555>(d, v); }); break;
    case BlendMix:
      BlendSprite<V>(t, x, y, s, r, mask, [](auto d, auto v) TABI_LAMBDA { return Half<Is555>(d) + Half<Is555>(v); });
      break;
    case BlendSub:
      BlendSprite<V>(t, x, y, s, r, TK<Is555>::White, [](auto d, auto v) TABI_LAMBDA { return Sub<Is555>(d, v); });
      break;
    default: break;
  }
}

template <bool Is555, class V>
TABI_INLINE void Blend50ManyAs(std::uint32_t mask, const TSurfaceDesc& t, const TSurfaceDesc& s,
                               const TBlendPiece* pieces, std::int32_t count, std::uint8_t mode) {
  // Pieces are drawn in array order, so where they overlap a later one blends over the earlier
  // one's result. Each is clipped alone, and a refused piece does not stop the rest.
  const auto each = [&](std::uint32_t skip, const auto& op) TABI_LAMBDA {
    for (std::int32_t i = 0; i < count; ++i) BlendSprite<V>(t, pieces[i].X, pieces[i].Y, s, pieces[i].Rect, skip, op);
  };
  switch (mode) {
    case BlendAdd: each(0, [](auto d, auto v) TABI_LAMBDA { return Sat<Is555>(d, v); }); break;
    case BlendMix: each(mask, [](auto d, auto v) TABI_LAMBDA { return Half<Is555>(d) + Half<Is555>(v); }); break;
    case BlendSub: each(TK<Is555>::White, [](auto d, auto v) TABI_LAMBDA { return Sub<Is555>(d, v); }); break;
    default: break;
  }
}

template <bool Is555, class V>
TABI_INLINE void BlendAlphaAs(std::uint32_t mask, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,
                              const TSurfaceDesc& s, TRect r, std::int32_t a, std::uint8_t mode) {
  const TWeight w(a), rest(16 - a);
  switch (mode) {
    case BlendAdd:
      BlendSprite<V>(t, x, y, s, r, 0, [&](auto d, auto v) TABI_LAMBDA { return Sat<Is555>(d, Weigh<Is555>(v, w)); });
      break;
    case BlendMix:
      BlendSprite<V>(t, x, y, s, r, mask,
                     [&](auto d, auto v) TABI_LAMBDA { return Weigh<Is555>(v, w) + Weigh<Is555>(d, rest); });
      break;
    case BlendSub:
      BlendSprite<V>(t, x, y, s, r, TK<Is555>::White, [&](auto d, auto v) TABI_LAMBDA {
        return ~SatOfComplements<Is555>(d, WeighComplement<Is555>(v, w));
      });
      break;
    default: break;
  }
}

// A fill's rectangle normalised (mirrored ones turned round) and clipped to
// the target; false when nothing of it is left.
TABI_INLINE bool ClipFill(const TSurfaceDesc& t, TRect& r) {
  // The clipping below compares Left with Right and Top with Bottom as ordered edges, so the swaps
  // come first.
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  // The comparisons are strict: a rectangle that merely touches an edge passes with zero width or
  // height, and FillAs then draws nothing.
  if (r.Right < 0 || r.Bottom < 0 || r.Left > t.Width || r.Top > t.Height) return false;
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  if (r.Right > t.Width) r.Right = t.Width;
  if (r.Bottom > t.Height) r.Bottom = t.Height;
  return true;
}

// The rows of a fill, each by FillRow; at sixteen lanes, rows of less than
// a step (the shadows, the guide line's dashes) with their mask worked out once.
template <class V, class Op>
TABI_INLINE void FillRows(const TSurfaceDesc& t, TRect r, std::int32_t pairs, const Op& op) {
#ifdef TABI_WIDE_KERNELS
  if constexpr (Lanes<V> == 16) {
    if (pairs < 16) {
      const __mmask16 inside = FirstPairs(pairs);
      for (std::int32_t y = r.Top; y < r.Bottom; ++y) MaskedFillStep(RowOf(t, y) + r.Left, inside, op);
      return;
    }
  }
#endif
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) FillRow<V>(RowOf(t, y) + r.Left, pairs, op);
}

template <bool Is555, class V>
TABI_INLINE void FillAs(const TSurfaceDesc& t, TRect r, std::uint32_t c, std::uint8_t mode) {
  const std::int32_t pairs = (r.Right - r.Left) / 2;
  if (pairs <= 0) return;
  switch (mode) {
    case BlendAdd:
      FillRows<V>(t, r, pairs, [c](auto v) TABI_LAMBDA {
        if constexpr (Is555)
          return Sat<true>(v, decltype(v){} + c);
        else
          return Sat<false>(v, decltype(v){} + c) | 0x08610861u;
      });
      break;
    case BlendMix: {
      const std::uint32_t hc = Half<Is555>(c);
      FillRows<V>(t, r, pairs, [hc](auto v) TABI_LAMBDA { return Half<Is555>(v) + hc; });
      break;
    }
    case BlendSub:
      FillRows<V>(t, r, pairs, [c](auto v) TABI_LAMBDA {
        if constexpr (Is555)
          return Sub<true>(v, decltype(v){} + c);
        else
          return Sub<false>(v, decltype(v){} + c) & 0xF79EF79Eu;
      });
      break;
    default: return;
  }
}

// Green in bits 5 to 9 means 5-5-5; any other mask is handled as 5-6-5. Only the target is asked,
// so a source has to be in the same format.
TABI_INLINE bool Is555(const TSurfaceDesc& d) { return d.GreenMask == 0x03E0; }

// The entry kernels for one vector width.
template <class V>
struct TKernelsOf {
  // The format is tested once per call and becomes a template argument, which keeps the test out
  // of the pixel loops.
  TABI_INLINE static void Blend50(std::uint32_t mask, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,
                                  const TSurfaceDesc& s, TRect r, std::uint8_t mode) {
    if (Is555(t))
      Blend50As<true, V>(mask, t, x, y, s, r, mode);
    else
      Blend50As<false, V>(mask, t, x, y, s, r, mode);
  }
  TABI_INLINE static void Blend50Many(std::uint32_t mask, const TSurfaceDesc& t, const TSurfaceDesc& s,
                                      const TBlendPiece* pieces, std::int32_t count, std::uint8_t mode) {
    if (Is555(t))
      Blend50ManyAs<true, V>(mask, t, s, pieces, count, mode);
    else
      Blend50ManyAs<false, V>(mask, t, s, pieces, count, mode);
  }
  TABI_INLINE static void BlendAlpha(std::uint32_t mask, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,
                                     const TSurfaceDesc& s, TRect r, std::int32_t a, std::uint8_t mode) {
    if (Is555(t))
      BlendAlphaAs<true, V>(mask, t, x, y, s, r, a, mode);
    else
      BlendAlphaAs<false, V>(mask, t, x, y, s, r, a, mode);
  }
  // r is a copy, so clipping it leaves FillMany's array unchanged. Both forms of the colour are
  // passed in because the format is first known here.
  TABI_INLINE static void Fill(const TSurfaceDesc& t, TRect r, std::uint32_t c555, std::uint32_t c565,
                               std::uint8_t mode) {
    if (!ClipFill(t, r)) return;
    if (Is555(t))
      FillAs<true, V>(t, r, c555, mode);
    else
      FillAs<false, V>(t, r, c565, mode);
  }
  TABI_INLINE static void FillMany(const TSurfaceDesc& t, const TRect* rects, std::int32_t count, std::uint32_t c555,
                                   std::uint32_t c565, std::uint8_t mode) {
    // Overlapping rectangles are blended once for each, so the shared area changes more than once.
    for (std::int32_t i = 0; i < count; ++i) Fill(t, rects[i], c555, c565, mode);
  }
};

// One table per vector width. The macro below fills it by position, so the order of the members
// must match its initialiser.
struct TKernels {
  void (*Blend50)(std::uint32_t, const TSurfaceDesc&, std::int32_t, std::int32_t, const TSurfaceDesc&, TRect,
                  std::uint8_t);
  void (*Blend50Many)(std::uint32_t, const TSurfaceDesc&, const TSurfaceDesc&, const TBlendPiece*, std::int32_t,
                      std::uint8_t);
  void (*BlendAlpha)(std::uint32_t, const TSurfaceDesc&, std::int32_t, std::int32_t, const TSurfaceDesc&, TRect,
                     std::int32_t, std::uint8_t);
  void (*Fill)(const TSurfaceDesc&, TRect, std::uint32_t, std::uint32_t, std::uint8_t);
  void (*FillMany)(const TSurfaceDesc&, const TRect*, std::int32_t, std::uint32_t, std::uint32_t, std::uint8_t);
};

// Makes five plain functions that carry the target attribute, and a table of their addresses. The
// attribute has to be on these outermost functions, as the code inlined into them takes its
// instruction set from here.
#define TABI_KERNELS(name, target, V)                                                                                 \
  target void name##Blend50(std::uint32_t m, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,                   \
                            const TSurfaceDesc& s, TRect r, std::uint8_t mode) {                                      \
    TKernelsOf<V>::Blend50(m, t, x, y, s, r, mode);                                                                   \
  }                                                                                                                   \
  target void name##Blend50Many(std::uint32_t m, const TSurfaceDesc& t, const TSurfaceDesc& s, const TBlendPiece* p,  \
                                std::int32_t n, std::uint8_t mode) {                                                  \
    TKernelsOf<V>::Blend50Many(m, t, s, p, n, mode);                                                                  \
  }                                                                                                                   \
  target void name##BlendAlpha(std::uint32_t m, const TSurfaceDesc& t, std::int32_t x, std::int32_t y,                \
                               const TSurfaceDesc& s, TRect r, std::int32_t a, std::uint8_t mode) {                   \
    TKernelsOf<V>::BlendAlpha(m, t, x, y, s, r, a, mode);                                                             \
  }                                                                                                                   \
  target void name##Fill(const TSurfaceDesc& t, TRect r, std::uint32_t c555, std::uint32_t c565, std::uint8_t mode) { \
    TKernelsOf<V>::Fill(t, r, c555, c565, mode);                                                                      \
  }                                                                                                                   \
  target void name##FillMany(const TSurfaceDesc& t, const TRect* r, std::int32_t n, std::uint32_t c555,               \
                             std::uint32_t c565, std::uint8_t mode) {                                                 \
    TKernelsOf<V>::FillMany(t, r, n, c555, c565, mode);                                                               \
  }                                                                                                                   \
  constexpr TKernels name{name##Blend50, name##Blend50Many, name##BlendAlpha, name##Fill, name##FillMany};

// The empty target argument builds this set for the program's base instruction set, which makes it
// the one that needs no processor check.
TABI_KERNELS(Narrow, , V4)
#ifdef TABI_WIDE_KERNELS
TABI_KERNELS(Wide8, __attribute__((target("avx2"))), V8)
TABI_KERNELS(Wide16, __attribute__((target("avx512f"))), V16)
#endif

#ifdef TABI_WIDE_KERNELS
TKernelChoice<TKernels> Choice{Narrow, &Wide8, &Wide16};
#else
TKernelChoice<TKernels> Choice{Narrow, nullptr, nullptr};
#endif

const TKernels& Kernels() { return Choice.Get(); }

}  // namespace

bool UseBlendLanes(std::int32_t lanes) { return Choice.Use(lanes); }

// Works on descriptions of surfaces the caller has already locked; locking and unlocking stay with
// the caller.
void TALPHA16::Blend50Locked(const TSurfaceDesc& target, std::int32_t x, std::int32_t y, const TSurfaceDesc& source,
                             TRect sourceRect, std::uint8_t mode) const {
  Kernels().Blend50(MaskColor, target, x, y, source, sourceRect, mode);
}

void TALPHA16::Blend50ManyLocked(const TSurfaceDesc& target, const TSurfaceDesc& source, const TBlendPiece* pieces,
                                 std::int32_t count, std::uint8_t mode) const {
  Kernels().Blend50Many(MaskColor, target, source, pieces, count, mode);
}

void TALPHA16::BlendAlphaLocked(const TSurfaceDesc& target, std::int32_t x, std::int32_t y, const TSurfaceDesc& source,
                                TRect sourceRect, std::int32_t alpha, std::uint8_t mode) const {
  // Alpha is cut to sixteenths: 128 gives 8 and 255 gives 15. Values below 16 give 0 and draw
  // nothing, and 256 or more is refused rather than drawn opaque.
  const std::int32_t a = alpha / 16;
  if (a <= 0 || a > 15) return;
  Kernels().BlendAlpha(MaskColor, target, x, y, source, sourceRect, a, mode);
}

namespace {

// The colour 0x00RRGGBB as a pair of 5-5-5 and of 5-6-5 pixels.
std::uint32_t Pair555(std::uint32_t color) {
  // For 0x00FF8040 the fields are 31, 16 and 8, which make the pixel 0x7E08.
  const std::uint32_t rr = (color >> 16) & 0xFF, gg = (color >> 8) & 0xFF, bb = color & 0xFF;
  return PairOf(static_cast<std::uint16_t>(((rr >> 3) << 10) | ((gg >> 3) << 5) | (bb >> 3)));
}
std::uint32_t Pair565(std::uint32_t color) {
  // Green keeps six bits here, so 0x00FF8040 gives 31, 32 and 8, the pixel 0xFC08.
  const std::uint32_t rr = (color >> 16) & 0xFF, gg = (color >> 8) & 0xFF, bb = color & 0xFF;
  return PairOf(static_cast<std::uint16_t>(((rr >> 3) << 11) | ((gg >> 2) << 5) | (bb >> 3)));
}

}  // namespace

void TALPHA16::AlphaFillLocked(const TSurfaceDesc& target, TRect rect, std::uint32_t color, std::uint8_t mode) const {
  // Refuses unknown modes before the colour is converted.
  if (mode > BlendSub) return;
  Kernels().Fill(target, rect, Pair555(color), Pair565(color), mode);
}

void TALPHA16::AlphaFillManyLocked(const TSurfaceDesc& target, const TRect* rects, std::int32_t count,
                                   std::uint32_t color, std::uint8_t mode) const {
  if (mode > BlendSub) return;
  Kernels().FillMany(target, rects, count, Pair555(color), Pair565(color), mode);
}

void TALPHA16::Blend50(TSurface& target, std::int32_t x, std::int32_t y, TSurface& source, TRect sourceRect,
                       std::uint8_t mode) const {
  // Both surfaces are tested before either is locked, so this return leaves no lock behind.
  if (target.IsLost() || source.IsLost()) return;
  const TSurfaceDesc t = target.Lock(), s = source.Lock();
  Blend50Locked(t, x, y, s, sourceRect, mode);
  source.Unlock();
  target.Unlock();
}

void TALPHA16::BlendAlpha(TSurface& target, std::int32_t x, std::int32_t y, TSurface& source, TRect sourceRect,
                          std::int32_t alpha, std::uint8_t mode) const {
  if (target.IsLost() || source.IsLost()) return;
  const TSurfaceDesc t = target.Lock(), s = source.Lock();
  // An alpha out of range returns from this call alone, and both unlocks below still run.
  BlendAlphaLocked(t, x, y, s, sourceRect, alpha, mode);
  source.Unlock();
  target.Unlock();
}

void TALPHA16::AlphaFill(TSurface& target, TRect rect, std::uint32_t color, std::uint8_t mode) const {
  if (target.IsLost()) return;
  // The description is used only within this statement, before Unlock.
  AlphaFillLocked(target.Lock(), rect, color, mode);
  target.Unlock();
}

void TALPHA16::SetMaskFromPixel(const TSurface& surface, std::int32_t x, std::int32_t y) {
  // A lost surface leaves the previous mask colour in force.
  if (surface.IsLost()) return;
  // Stored as a pair because the mix kernels compare it with two source pixels at once.
  MaskColor = PairOf(surface.ReadPixel(x, y));
}

}  // namespace tabi
