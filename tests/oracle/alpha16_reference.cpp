// The reference blender: each pixel pair read, computed and written one word at a time.
#include <utility>

#include "oracle/alpha16_reference.h"

namespace tabi::alpha16_reference {
namespace {

// Masks for two pixels in one 32-bit word, each 16-bit pattern repeated. A leaves a gap below red
// and green for carries, and C picks out the carry bits. H, Q2, Q3 and Q4 follow a shift right by
// 1 to 4 and drop the bits that slid in from the neighbouring channel.
struct TConsts {
  bool Is555;
  std::uint32_t A, C, H, Q2, Q3, Q4, White;
  std::uint32_t FillShift;
};

TConsts ConstsOf(const TSurfaceDesc& d) {
  // Any green mask other than 0x03E0 is treated as 5-6-5.
  if (d.GreenMask == 0x03E0)
    return {true, 0x7BDF7BDF, 0x84208420, 0x3DEF3DEF, 0x1CE71CE7, 0x0C630C63, 0x04210421, 0x7FFF7FFF, 5};
  return {false, 0x7BEF7BEF, 0x84108410, 0x7BEF7BEF, 0x39E739E7, 0x18E318E3, 0x08610861, 0xFFFFFFFF, 4};
}

// Adds channel by channel and clamps. A carry c turns into a run of ones through c - (c >> 5):
// blue 20 + 16 gives 0x24, the carry 0x20 becomes 0x1F, and blue ends at 31. 5-6-5 has no spare
// top bit, so both words are halved first and the sum doubled, which costs the lowest bits.
std::uint32_t Sat(const TConsts& k, std::uint32_t x, std::uint32_t y) {
  if (k.Is555) {
    const std::uint32_t r = (x & k.A) + (y & k.A);
    const std::uint32_t c = r & k.C;
    return r | (c - (c >> 5));
  }
  const std::uint32_t r = ((x >> 1) & k.A) + ((y >> 1) & k.A);
  const std::uint32_t c = r & k.C;
  return (r | (c - (c >> 4))) << 1;
}

// Adding the complements and inverting gives x minus y's distance from white, stopping at 0: blue
// 20 with 25 gives 20 - 6 = 14.
std::uint32_t Sub(const TConsts& k, std::uint32_t x, std::uint32_t y) { return ~Sat(k, ~x, ~y); }

// Scales each channel by about w/16 with shifts alone. j is the nearer distance to 0 or 16, and
// the upper half comes from p - s: w = 10 takes 6/16 away. 7 is replaced by 9, so w = 9 returns
// 8/16 + 1/16 and w = 7 returns p less that same sum.
std::uint32_t Weight(const TConsts& k, std::uint32_t p, std::int32_t w) {
  std::int32_t j = 8 - (w > 8 ? w - 8 : 8 - w);
  if (j == 7) j = 9;
  std::uint32_t s = 0;
  if (j & 8) s += (p >> 1) & k.H;
  if (j & 4) s += (p >> 2) & k.Q2;
  if (j & 2) s += (p >> 3) & k.Q3;
  if (j & 1) s += (p >> 4) & k.Q4;
  return (w > 9 || w == 7) ? p - s : s;
}

// The left pixel is the low half. Two 16-bit reads also allow x to be odd, where the pair is not
// aligned to four bytes.
std::uint32_t Load(const std::uint16_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 16); }
void Store(std::uint16_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint16_t>(v);
  p[1] = static_cast<std::uint16_t>(v >> 16);
}
std::uint16_t* RowOf(const TSurfaceDesc& d, std::int32_t y) {
  // Pitch is in bytes, so the step is taken on a byte pointer before the cast back to pixels.
  return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(d.Bits) +
                                          static_cast<std::ptrdiff_t>(y) * d.Pitch);
}

// Walks the clipped pairs of a sprite; op(d, s) returns the new target word.
template <class Op>
void ForEachSpritePair(const TSurfaceDesc& t, std::int32_t x, std::int32_t y, const TSurfaceDesc& s, TRect r, Op op) {
  std::int32_t L = r.Left, T = r.Top;
  std::int32_t xe = x + r.Right - r.Left, ye = y + r.Bottom - r.Top;
  if (xe < 0 || ye < 0 || x > t.Width || y > t.Height || L < 0 || L > s.Width || T < 0 || T > s.Height) return;
  if (x < 0) {
    // The source start moves by as much as the target cuts off: x = -3 skips three source columns.
    L -= x;
    x = 0;
  }
  if (y < 0) {
    T -= y;
    y = 0;
  }
  if (xe > t.Width) xe = t.Width;
  if (ye > t.Height) ye = t.Height;
  // A source too small for the clipped area draws nothing at all, so no row reads past its end.
  if (L + (xe - x) > s.Width || T + (ye - y) > s.Height) return;
  // An odd last column stays untouched: a width of 7 gives 3 pairs.
  const std::int32_t pairs = (xe - x) / 2;
  for (std::int32_t row = 0; row < ye - y; ++row) {
    std::uint16_t* dp = RowOf(t, y + row) + x;
    const std::uint16_t* sp = RowOf(s, T + row) + L;
    for (std::int32_t i = 0; i < pairs; ++i) Store(dp + 2 * i, op(Load(dp + 2 * i), Load(sp + 2 * i)));
  }
}

}  // namespace

void Blend50Locked(std::uint32_t maskColor, const TSurfaceDesc& target, std::int32_t x, std::int32_t y,
                   const TSurfaceDesc& source, TRect sourceRect, std::uint8_t mode) {
  const TConsts k = ConstsOf(target);
  switch (mode) {
    case 0:
      ForEachSpritePair(target, x, y, source, sourceRect,
                        [&](std::uint32_t d, std::uint32_t s) { return s == 0 ? d : Sat(k, d, s); });
      break;
    case 1:
      ForEachSpritePair(target, x, y, source, sourceRect, [&](std::uint32_t d, std::uint32_t s) {
        // maskColor must hold the key in both halves to match a pair.
        return s == maskColor ? d : ((d >> 1) & k.H) + ((s >> 1) & k.H);
      });
      break;
    case 2:
      ForEachSpritePair(target, x, y, source, sourceRect,
                        [&](std::uint32_t d, std::uint32_t s) { return s == k.White ? d : Sub(k, d, s); });
      break;
    default: break;
  }
}

void BlendAlphaLocked(std::uint32_t maskColor, const TSurfaceDesc& target, std::int32_t x, std::int32_t y,
                      const TSurfaceDesc& source, TRect sourceRect, std::int32_t alpha, std::uint8_t mode) {
  // Sixteen steps: alpha 0 to 15 draws nothing, and 255 gives 15/16, never the full source.
  const std::int32_t a = alpha / 16;
  if (a <= 0 || a > 15) return;
  const TConsts k = ConstsOf(target);
  switch (mode) {
    case 0:
      ForEachSpritePair(target, x, y, source, sourceRect,
                        [&](std::uint32_t d, std::uint32_t s) { return s == 0 ? d : Sat(k, d, Weight(k, s, a)); });
      break;
    case 1:
      ForEachSpritePair(target, x, y, source, sourceRect, [&](std::uint32_t d, std::uint32_t s) {
        // Both weights round alike, so a source equal to the target leaves it unchanged, except at
        // a = 8, where two halves lose the lowest bits.
        return s == maskColor ? d : Weight(k, s, a) + Weight(k, d, 16 - a);
      });
      break;
    case 2:
      ForEachSpritePair(target, x, y, source, sourceRect, [&](std::uint32_t d, std::uint32_t s) {
        // The source's distance from white is what gets weighted, then taken from the target.
        return s == k.White ? d : ~Sat(k, ~d, Weight(k, ~s, a));
      });
      break;
    default: break;
  }
}

void AlphaFillLocked(const TSurfaceDesc& target, TRect r, std::uint32_t color, std::uint8_t mode) {
  if (mode > 2) return;
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  if (r.Right < 0 || r.Bottom < 0 || r.Left > target.Width || r.Top > target.Height) return;
  if (r.Left < 0) r.Left = 0;
  if (r.Top < 0) r.Top = 0;
  if (r.Right > target.Width) r.Right = target.Width;
  if (r.Bottom > target.Height) r.Bottom = target.Height;
  const TConsts k = ConstsOf(target);
  const std::uint32_t rr = (color >> 16) & 0xFF, gg = (color >> 8) & 0xFF, bb = color & 0xFF;
  const std::uint32_t pixel =
      k.Is555 ? ((rr >> 3) << 10) | ((gg >> 3) << 5) | (bb >> 3) : ((rr >> 3) << 11) | ((gg >> 2) << 5) | (bb >> 3);
  const std::uint32_t c = pixel | (pixel << 16);
  const std::int32_t pairs = (r.Right - r.Left) / 2;
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    std::uint16_t* dp = RowOf(target, y) + r.Left;
    for (std::int32_t i = 0; i < pairs; ++i) {
      const std::uint32_t d = Load(dp + 2 * i);
      std::uint32_t v = 0;
      // The halved 5-6-5 sum cannot reach full white by itself: in the low pixel, white on white
      // gives 0xFFBE, and the OR fills it to 0xFFFF.
      if (mode == 0) v = k.Is555 ? Sat(k, d, c) : Sat(k, d, c) | 0x08610861;
      if (mode == 1) v = ((d >> 1) & k.H) + ((c >> 1) & k.H);
      // The mirror of the OR above: it clears those same low bits so that a channel can reach 0.
      if (mode == 2) v = k.Is555 ? Sub(k, d, c) : Sub(k, d, c) & 0xF79EF79E;
      Store(dp + 2 * i, v);
    }
  }
}

}  // namespace tabi::alpha16_reference
