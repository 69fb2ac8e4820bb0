// Pixel operations on memory surfaces: fills and copies, clipped.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace tabi {
namespace {

using V8 = std::uint16_t __attribute__((vector_size(16)));

// n pixels from p, eight a step; a pixel of two equal bytes (black, white)
// by the C library's fill, which uses the widest stores the processor has.
void FillRun(std::uint16_t* p, std::size_t n, std::uint16_t pixel) {
  if ((pixel & 0xFF) == (pixel >> 8)) {
    std::memset(p, pixel & 0xFF, n * sizeof(std::uint16_t));
    return;
  }
  const V8 eight = V8{} + pixel;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(p + i, &eight, sizeof eight);
  std::fill(p + i, p + n, pixel);
}

}  // namespace

TSurface::TSurface(std::int32_t width, std::int32_t height, TPixelFormat format) { Create(width, height, format); }

// A negative size becomes 0, giving an empty surface. Pointers taken earlier from Row, Pixels or
// Lock must not be used afterwards, as the storage may move. The colour key is kept.
void TSurface::Create(std::int32_t width, std::int32_t height, TPixelFormat format) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  format_ = format;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

// Alpha is ignored, as neither format has a place for it. Red 255, green 128, blue 8 gives 0xFC01
// in Rgb565 (31, 32, 1) and 0x7E01 in Rgb555 (31, 16, 1).
std::uint16_t TSurface::ColorOf(std::uint8_t, std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  if (format_ == TPixelFormat::Rgb555) {
    return static_cast<std::uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
  }
  return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

void TSurface::Fill(TRect rect, std::uint16_t pixel) {
  const std::int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const std::int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  // An inverted rectangle, or one wholly outside, ends here; past this point Row(top) is a real
  // row and both extents are positive.
  if (left >= right || top >= bottom) return;
  if (left == 0 && right == width_) {
    // Whole rows are one run (a frame's clear).
    FillRun(Row(top), static_cast<std::size_t>(bottom - top) * width_, pixel);
    return;
  }
  // One row by value, the others copied from it: copies run at memory speed.
  FillRun(Row(top) + left, static_cast<std::size_t>(right - left), pixel);
  const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint16_t);
  for (std::int32_t y = top + 1; y < bottom; ++y) std::memcpy(Row(y) + left, Row(top) + left, bytes);
}

void TSurface::CopyRect(std::int32_t x, std::int32_t y, const TSurface& source, TRect sourceRect, bool keyed) {
  // ClipCopy changes x, y and sourceRect in place, so the loops below need no bounds checks. A
  // 16-pixel-wide rectangle copied to x = -4 becomes 12 pixels from its fifth column, placed at x
  // = 0.
  if (!ClipCopy(x, y, sourceRect, source.width_, source.height_, width_, height_)) return;
  const std::int32_t w = sourceRect.Width(), h = sourceRect.Height();
  // The key belongs to the surface being read; the target's own key plays no part. Pixels are
  // copied as raw values, with no conversion between the two formats.
  const std::uint16_t key = source.colorKey_;
  for (std::int32_t row = 0; row < h; ++row) {
    const std::uint16_t* from = source.Row(sourceRect.Top + row) + sourceRect.Left;
    std::uint16_t* to = Row(y + row) + x;
    if (!keyed) {
      std::copy(from, from + w, to);
      continue;
    }
    for (std::int32_t i = 0; i < w; ++i) {
      if (from[i] != key) to[i] = from[i];
    }
  }
}

namespace {

// i * from / to for i = first, first + 1, ...: stepped, one division in all.
class TStepper {
 public:
  // Sets up the quotient and remainder for the first index, in 64 bits because first * from may
  // not fit in 32. The stepping needs to > 0, from >= 0 and first >= 0, so that the remainder
  // stays in 0..to - 1.
  TStepper(std::int32_t first, std::int32_t from, std::int32_t to) : whole_(from / to), part_(from % to), to_(to) {
    const std::int64_t start = static_cast<std::int64_t>(first) * from;
    value_ = static_cast<std::int32_t>(start / to);
    rest_ = static_cast<std::int32_t>(start % to);
  }
  std::int32_t Value() const { return value_; }
  // Both remainders are below to_, so their sum is below twice to_ and one carry is enough. With
  // from = 3 and to = 8, starting at 4: value 1 rest 4, then 1 rest 7, then 10 carries to value 2
  // rest 2, which is 6 * 3 / 8.
  void Next() {
    value_ += whole_;
    rest_ += part_;
    if (rest_ >= to_) {
      rest_ -= to_;
      ++value_;
    }
  }

 private:
  std::int32_t whole_, part_, to_, value_ = 0, rest_ = 0;
};

// to := from where from is not the key, eight pixels a step.
void KeyedRow(std::uint16_t* to, const std::uint16_t* from, std::int32_t w, std::uint16_t key) {
  std::int32_t i = 0;
  for (; i + 8 <= w; i += 8) {
    V8 s, d;
    std::memcpy(&s, from + i, sizeof s);
    std::memcpy(&d, to + i, sizeof d);
    // The comparison sets a lane to all ones where the source equals the key and to zero
    // elsewhere, so the mask keeps the target there and takes the source in the other lanes.
    const V8 transparent = reinterpret_cast<V8>(s == (V8{} + key));
    d = (d & transparent) | (s & ~transparent);
    std::memcpy(to + i, &d, sizeof d);
  }
  for (; i < w; ++i) {
    if (from[i] != key) to[i] = from[i];
  }
}

void Scale(TSurface& target, TRect to, const TSurface& source, TRect from, bool keyed) {
  const std::int32_t tw = to.Width(), th = to.Height();
  const std::int32_t sw = from.Width(), sh = from.Height();
  // tw and th are the steppers' divisors, so empty rectangles must leave before those are built.
  if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0) return;
  const std::uint16_t key = source.ColorKey();
  const std::int32_t top = std::max(to.Top, 0), bottom = std::min(to.Bottom, target.Height());
  const std::int32_t left = std::max(to.Left, 0), right = std::min(to.Right, target.Width());
  // Source column of every target column, worked out once per call; the
  // columns inside the source are one run, as they only grow.
  constexpr std::int32_t MaxColumns = 4096;
  std::int32_t columns[MaxColumns];
  const std::int32_t count = std::min(right - left, MaxColumns);
  if (count <= 0 || top >= bottom) return;
  // Starts as an empty range; if no column falls inside the source it stays empty and the call
  // ends before any row is touched.
  std::int32_t first = count, last = 0;
  // Stepping begins at the number of columns clipped off the left, so clipping doesn't shift the
  // picture: with to.Left = -4 the first visible column is number 4 of the stretch.
  TStepper column(left - to.Left, sw, tw);
  for (std::int32_t i = 0; i < count; ++i, column.Next()) {
    const std::int32_t sx = from.Left + column.Value();
    columns[i] = sx;
    if (sx >= 0 && sx < source.Width()) {
      first = std::min(first, i);
      last = i + 1;
    }
  }
  if (first >= last) return;
  TStepper row(top - to.Top, sh, th);
  // A keyed row is picked from its source row once, then copied past the key
  // as often as the row repeats; the picking needs a source apart from the
  // target, whose row could otherwise change under it.
  std::uint16_t picked[MaxColumns];
  // No source row matches -1, as negative rows are skipped before the comparison, so the first
  // usable row is always picked.
  std::int32_t pickedRow = -1;
  const bool apart = &source != &target;
  for (std::int32_t y = top; y < bottom; ++y, row.Next()) {
    const std::int32_t sy = from.Top + row.Value();
    // Rows outside the source leave the target as it was; the loop header still advances the
    // stepper, so later rows stay in place.
    if (sy < 0 || sy >= source.Height()) continue;
    const std::uint16_t* srcRow = source.Row(sy);
    std::uint16_t* dstRow = target.Row(y) + left;
    if (keyed && apart) {
      // At double height each source row serves two target rows and is picked for the first only.
      if (sy != pickedRow) {
        for (std::int32_t i = first; i < last; ++i) picked[i] = srcRow[columns[i]];
        pickedRow = sy;
      }
      KeyedRow(dstRow + first, picked + first, last - first, key);
    } else if (keyed) {
      for (std::int32_t i = first; i < last; ++i) {
        const std::uint16_t p = srcRow[columns[i]];
        if (p != key) dstRow[i] = p;
      }
    } else {
      for (std::int32_t i = first; i < last; ++i) dstRow[i] = srcRow[columns[i]];
    }
  }
}

}  // namespace

void TSurface::CopyRectScaled(TRect target, const TSurface& source, TRect sourceRect) {
  Scale(*this, target, source, sourceRect, true);
}

void TSurface::CopyRectScaledOpaque(TRect target, const TSurface& source, TRect sourceRect) {
  Scale(*this, target, source, sourceRect, false);
}

// Row does no range check, so the test here is what keeps the access inside the pixels.
std::uint16_t TSurface::ReadPixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void TSurface::WritePixel(std::int32_t x, std::int32_t y, std::uint16_t pixel) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = pixel;
}

// Nothing is held or copied: Bits points straight at the surface's storage and is good until
// Create replaces it. Rows follow each other without padding, hence two bytes per pixel of width,
// and the masks match the bit places ColorOf uses.
TSurfaceDesc TSurface::Lock() {
  TSurfaceDesc d;
  d.Bits = pixels_.data();
  d.Pitch = width_ * 2;
  d.Width = width_;
  d.Height = height_;
  if (format_ == TPixelFormat::Rgb555) {
    d.RedMask = 0x7C00;
    d.GreenMask = 0x03E0;
    d.BlueMask = 0x001F;
  } else {
    d.RedMask = 0xF800;
    d.GreenMask = 0x07E0;
    d.BlueMask = 0x001F;
  }
  return d;
}

}  // namespace tabi
