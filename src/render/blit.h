// Sprite copies clipped as TSurface::CopyRect clips (ClipCopy), made fast for the
// many small rectangles of a frame: rows eight pixels per step, keyed or not;
// wider rows through the row copies (render/row_copies.h).
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/surface.h"
#include "render/row_copies.h"

namespace tabi {
namespace blit_detail {

using V8 = std::uint16_t __attribute__((vector_size(16)));
using V4 = std::uint16_t __attribute__((vector_size(8)));

// to := from where from is not the key, n pixels of vector type V.
template <class V>
inline void KeyedStep(std::uint16_t* to, const std::uint16_t* from, std::uint16_t key) {
  V s, d;
  std::memcpy(&s, from, sizeof s);
  std::memcpy(&d, to, sizeof d);
  const V transparent = reinterpret_cast<V>(s == (V{} + key));
  d = (d & transparent) | (s & ~transparent);
  std::memcpy(to, &d, sizeof d);
}

inline void KeyedRow(std::uint16_t* to, const std::uint16_t* from, std::int32_t w, std::uint16_t key) {
  std::int32_t i = 0;
  for (; i + 8 <= w; i += 8) KeyedStep<V8>(to + i, from + i, key);
  if (i + 4 <= w) {
    KeyedStep<V4>(to + i, from + i, key);
    i += 4;
  }
  for (; i < w; ++i) {
    if (from[i] != key) to[i] = from[i];
  }
}

// to := from, w pixels, eight a step: a row of known width inlined as one
// string move would start slowly on every row.
inline void CopyRow(std::uint16_t* to, const std::uint16_t* from, std::int32_t w) {
  std::int32_t i = 0;
  for (; i + 8 <= w; i += 8) std::memcpy(to + i, from + i, 16);
  if (i + 4 <= w) {
    std::memcpy(to + i, from + i, 8);
    i += 4;
  }
  for (; i < w; ++i) to[i] = from[i];
}

}  // namespace blit_detail

// Copies source's rect to (x, y) of target, clipped to both; keyed skips the source's key.
// Inline: a frame makes hundreds of these for a few pixels each.
[[gnu::always_inline]] inline void Blit(TSurface& target, std::int32_t x, std::int32_t y, const TSurface& source,
                                        TRect r, bool keyed) {
  if (!ClipCopy(x, y, r, source.Width(), source.Height(), target.Width(), target.Height())) return;
  const std::int32_t w = r.Width(), h = r.Height();
  const std::uint16_t key = source.ColorKey();
  const std::uint16_t* from = source.Row(r.Top) + r.Left;
  std::uint16_t* to = target.Row(y) + x;
  const std::ptrdiff_t fromPitch = source.Width(), toPitch = target.Width();
  if (keyed && w == 8) {
    // A glyph, a crack: one step a row.
    for (std::int32_t row = 0; row < h; ++row, from += fromPitch, to += toPitch)
      blit_detail::KeyedStep<blit_detail::V8>(to, from, key);
  } else if (keyed && w == 4) {
    // A small digit.
    for (std::int32_t row = 0; row < h; ++row, from += fromPitch, to += toPitch)
      blit_detail::KeyedStep<blit_detail::V4>(to, from, key);
  } else if (keyed && w >= 16) {
    // The HUD's bars and labels, the frame's top: the widest steps there are.
    CopyKeyedRows(to, toPitch, from, fromPitch, w, h, key);
  } else if (keyed) {
    for (std::int32_t row = 0; row < h; ++row, from += fromPitch, to += toPitch)
      blit_detail::KeyedRow(to, from, w, key);
  } else if (w == 8) {
    // A block cell: one 16-byte move a row.
    for (std::int32_t row = 0; row < h; ++row, from += fromPitch, to += toPitch) std::memcpy(to, from, 16);
  } else if (w >= 64) {
    // The wall.
    CopyRows(to, toPitch, from, fromPitch, w, h);
  } else {
    for (std::int32_t row = 0; row < h; ++row, from += fromPitch, to += toPitch) blit_detail::CopyRow(to, from, w);
  }
}

}  // namespace tabi
