// Sprites, bitmap text, numbers and times on the text grid.
#include "render/primitives.h"

#include <cmath>
#include <cstdio>

#include "render/blit.h"

namespace tabi {

// Draws sprites, text and numbers onto BackSurface: text and numbers are split into bytes or
// digits, each drawn as a keyed sprite copy from FontSheet, while blended work goes to g.Alph. The
// two batch classes collect their pieces in a fixed array, and Flush hands the queue to the
// blender in one call and rewinds it, so a queued piece reaches the surface only at a flush. Text
// positions count cells of 8 pixels, sprite positions count pixels.
void DrawSpriteBlended(TGraphics& g, const TSettings& settings, TSurface& sheet, std::int32_t x, std::int32_t y,
                       std::uint8_t mode, TRect rect, std::int32_t alpha) {
  if (!settings.VisualEffect || alpha == 255) {
    DrawSprite(g, sheet, x, y, rect);
  } else if (alpha == 128) {
    g.Alph.Blend50(g.BackSurface, x, y, sheet, rect, mode);
  } else {
    g.Alph.BlendAlpha(g.BackSurface, x, y, sheet, rect, alpha, mode);
  }
}

void TFillBatch::Flush() {
  // The destructor flushes too, so an empty queue is common; it ends here without locking the
  // surface.
  if (end_ == rects_.begin()) return;
  g_.Alph.AlphaFillManyLocked(g_.BackSurface.Lock(), rects_.data(), static_cast<std::int32_t>(end_ - rects_.begin()),
                              color_, mode_);
  g_.BackSurface.Unlock();
  // Without the rewind the destructor would blend the same rectangles again, and Add would write
  // past the end of a full array.
  end_ = rects_.begin();
}

void DrawAddedPieces(TGraphics& g, const TSettings& settings, TSurface& sheet, const TBlendPiece* pieces,
                     std::int32_t count) {
  if (!settings.VisualEffect) {
    for (std::int32_t i = 0; i < count; ++i) DrawSprite(g, sheet, pieces[i].X, pieces[i].Y, pieces[i].Rect);
    return;
  }
  g.Alph.Blend50ManyLocked(g.BackSurface.Lock(), sheet.Lock(), pieces, count, BlendAdd);
  sheet.Unlock();
  g.BackSurface.Unlock();
}

void TAddBatch::Flush() {
  // With blending off Add and Commit leave end_ where it is, so the flush at destruction ends
  // here.
  if (end_ == pieces_.begin()) return;
  g_.Alph.Blend50ManyLocked(g_.BackSurface.Lock(), sheet_.Lock(), pieces_.data(),
                            static_cast<std::int32_t>(end_ - pieces_.begin()), BlendAdd);
  sheet_.Unlock();
  g_.BackSurface.Unlock();
  end_ = pieces_.begin();
}

void TAddBatch::DrawKeyed(std::int32_t x, std::int32_t y, TRect rect) { DrawSprite(g_, sheet_, x, y, rect); }

namespace {

void PutGlyph(TGraphics& g, unsigned char c, std::int32_t col, std::int32_t row) {
  // The glyph table starts at the space: byte 32 is entry 0 and 'A' (65) entry 33. A control byte
  // would give a negative index.
  if (c < 32 || c > 127) return;
  DrawSprite(g, g.FontSheet, 8 * col, 8 * row, g.Sprites.GlyphRects[c - 32]);
}

// Digits of a value from the units up, at least one; draw(digit, k) with k = 1 for the units.
template <class Draw>
void ForEachDigit(std::int32_t value, Draw draw) {
  // Negating as unsigned keeps -2147483648 from overflowing. The sign is dropped: -5 gives the
  // digit 5 alone.
  std::uint32_t v = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::int32_t k = 1;
  // The test comes last so that 0 still gives one digit. 305 calls draw(5, 1), draw(0, 2) and
  // draw(3, 3).
  do {
    draw(static_cast<std::int32_t>(v % 10), k++);
    v /= 10;
  } while (v != 0);
}

}  // namespace

void PutText(TGraphics& g, std::string_view text, std::int32_t col, std::int32_t row) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    PutGlyph(g, static_cast<unsigned char>(text[i]), col + static_cast<std::int32_t>(i), row);
  }
}

void PutTextRight(TGraphics& g, std::string_view text, std::int32_t col, std::int32_t row) {
  const auto n = static_cast<std::int32_t>(text.size());
  // Walks back from the last byte: "ABC" at col 10 puts C in column 9, B in 8 and A in 7.
  for (std::int32_t i = 0; i < n; ++i) PutGlyph(g, static_cast<unsigned char>(text[n - 1 - i]), col - 1 - i, row);
}

void PutNumber(TGraphics& g, std::int32_t value, std::int32_t col, std::int32_t row) {
  ForEachDigit(value,
               [&](std::int32_t d, std::int32_t k) { PutGlyph(g, static_cast<unsigned char>('0' + d), col - k, row); });
}

void PutTallNumber(TGraphics& g, std::int32_t value, std::int32_t col, std::int32_t row) {
  ForEachDigit(value, [&](std::int32_t d, std::int32_t k) {
    DrawSprite(g, g.FontSheet, 8 * (col - k), 8 * row, g.Sprites.TallDigitRects[d]);
  });
}

void PutTime(TGraphics& g, std::int32_t col, std::int32_t row, std::int32_t t) {
  char buffer[16];
  // With col 20 and t = 83456, the 456 fills columns 17 to 19, the double quote 16, the 23 columns
  // 14 and 15, the single quote 13 and the minute 1 column 12.
  PutText(g, "'", col - 7, row);
  PutText(g, "\"", col - 4, row);
  std::snprintf(buffer, sizeof buffer, "%.3d", t % 1000);
  PutTextRight(g, buffer, col, row);
  std::snprintf(buffer, sizeof buffer, "%.2d", (t / 1000) % 60);
  PutTextRight(g, buffer, col - 4, row);
  // Minutes are not folded into hours: 3600000 shows as 60, and more digits grow to the left.
  PutNumber(g, t / 60000, col - 7, row);
}

void DrawIndicators(TGraphics& g, const TSettings& settings, std::int32_t fps, std::string_view timeText) {
  if (settings.ShowFPS) PutTextRight(g, std::to_string(fps) + "FPS", 39, 28);
  if (settings.ShowTime) PutTextRight(g, timeText, 38, 0);
  if (settings.Keyboard) PutText(g, "KBD", 36, 29);
}

}  // namespace tabi
