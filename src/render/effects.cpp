// Shadows, breaking blocks, sparks, score pop-ups, the item-gained animation,
// the selected item, the combo counter and the boost marker.
#include <algorithm>
#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "game/setup.h"
#include "render/row_copies.h"
#include "render/play_render.h"
#include "render/primitives.h"

namespace tabi {
namespace {

// Darkens rectangles: halved channels with blending on (in batches), black without.
class TDarkener {
 public:
  TDarkener(TGraphics& g, const TSettings& s) : g_(g), blend_(s.VisualEffect), halves_(g, 0x000000, BlendMix) {}
  // Blending halves what is already on the back surface, so a pixel covered by two rectangles goes
  // down to a quarter. Callers therefore pass rectangles that do not overlap; the black fill would
  // not show the difference.
  void Darken(TRect rect) {
    if (blend_)
      halves_.Add(rect);
    else
      g_.BackSurface.Fill(rect, 0);
  }

 private:
  TGraphics& g_;
  bool blend_;
  TFillBatch halves_;
};

// The slots of the effect rings in use: 0..DrawNum.
std::int32_t LastSlot(const TSettings& s) { return std::min(s.DrawNum, SparkCount - 1); }

}  // namespace

void DrawBlockShadows(const TPlayRender& r) {
  if (!r.Settings.Shadow) return;
  TDarkener dark(r.Graphics, r.Settings);
  dark.Darken(TRect{16, 16, 208, 20});
  // Starts at row 20, where the top strip ends, so that the shared corner is not darkened twice.
  dark.Darken(TRect{16, 20, 20, 240});
  const TCellGrid& cells = r.Playfield.Cells;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = cells(x, y);
      if (c.Hits <= 0) continue;
      const bool edge = x == GridColumns - 1 || y == GridRows - 1;
      // A block whose right, lower and diagonal neighbours all stand has its shadow hidden by
      // them, so it is skipped. The edge test must come first: it keeps x + 1 and y + 1 inside the
      // grid, and blocks in the last column or row always get their shadow.
      if (!edge && cells(x + 1, y).Hits > 0 && cells(x, y + 1).Hits > 0 && cells(x + 1, y + 1).Hits > 0) continue;
      // The shadow is the block's 8 by 8 square moved by (4, 4), less the quarter that lies under
      // the block itself. The two rectangles cover the other three quarters without overlapping.
      dark.Darken(TRect{c.X + 4, c.Y + 8, c.X + 12, c.Y + 12});
      dark.Darken(TRect{c.X + 8, c.Y + 4, c.X + 12, c.Y + 8});
    }
  }
}

void DrawObjectShadows(const TPlayRender& r) {
  if (!r.Settings.Shadow) return;
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const std::int32_t ballX = CentiToPixel(p.Balls[0].X), ballY = CentiToPixel(p.Balls[0].Y);
  DrawSpriteBlended(g, r.Settings, g.EffectSheet, ballX + 4, ballY + 4, BlendMix, g.Sprites.BallRects[2], 128);
  const std::int32_t bx = CentiToPixel(p.BarX), by = CentiToPixel(p.BarY);
  // Half the bar's width in pixels, less the 4 that the fixed offsets add on each side. A BarSize
  // of 3 gives 24 and a shadow 2 * 24 + 8 = 56 wide; while the wide bar blinks short, 16 gives 40.
  const std::int32_t h = WideBarBlinksShort(p) ? 16 : 8 * p.BarSize;
  TDarkener(g, r.Settings).Darken(TRect{bx - h + 4, by + 4, bx + h + 12, by + 8});
}

namespace {

void DrawBreakingBlocks(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = r.Playfield.Cells(x, y);
      // Only cells already broken with their flash still running are drawn. The Kind and Variant
      // limits guard the BlockRects index, and a positive Flash keeps the reciprocal below finite.
      if (c.Hits > 0 || c.Flash <= 0 || c.Kind < 0 || c.Kind > 9 || c.Variant < 0 || c.Variant > 9) continue;
      const std::int32_t px = 16 + 8 * x, py = 16 + 8 * y;
      // The picture is stretched one way by Flash and squeezed the other way by its reciprocal. At
      // 1 all margins are 0 and it has its natural size. At 4, a is -3, b is 12 and cc is -6: a
      // single block becomes 2 wide and 32 tall, a tall one 32 wide and 4 tall.
      const float f = static_cast<float>(c.Flash), inv = 1.0f / f;
      const std::int32_t a = RoundNearest(4.0f * (inv - 1.0f)), b = RoundNearest(4.0f * (f - 1.0f));
      const std::int32_t cc = RoundNearest(8.0f * (inv - 1.0f));
      const auto& pictures = g.Sprites.BlockRects[c.Kind][c.Variant];
      TSurface& back = g.BackSurface;
      // Blocks of two cells are drawn once, from their top or left cell, as 16 pixels long; a cell
      // of any other shape draws nothing.
      if (c.Shape == ShapeSingle) {
        back.CopyRectScaled(TRect{px - a, py - b, px + 8 + a, py + 8 + b}, g.BlockSheet, pictures[BlockPictureSingle]);
      } else if (c.Shape == ShapeTallTop) {
        back.CopyRectScaled(TRect{px - b, py - cc, px + 8 + b, py + 16 + cc}, g.BlockSheet, pictures[BlockPictureTall]);
      } else if (c.Shape == ShapeWideLeft) {
        back.CopyRectScaled(TRect{px - cc, py - b, px + 16 + cc, py + 8 + b}, g.BlockSheet, pictures[BlockPictureWide]);
      }
    }
  }
}

// DivideRoundEven(a * v[i], 100) for a spark's four steps. With SSE2 as
// divisions of doubles, two at a time, converted to nearest, ties to even:
// exact, as every quotient of a 32-bit number by 100 is held within a
// double's precision, a tie (a half) exactly.
std::array<std::int32_t, 4> SparkSteps(std::int32_t a, const std::array<std::int32_t, 4>& v) {
  // The products are formed unsigned, so one too large for 32 bits wraps round instead of being
  // undefined.
  std::array<std::int32_t, 4> n;
  for (std::int32_t i = 0; i < 4; ++i)
    n[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(v[i]));
#ifdef __SSE2__
  __m128i all;
  std::memcpy(&all, n.data(), sizeof all);
  const __m128d hundred = _mm_set1_pd(100.0);
  // The conversion follows the processor's current rounding mode, so it matches DivideRoundEven
  // only while that is the default, nearest with ties to even: 250 gives 2 and 350 gives 4. It
  // reads just the low two integers, hence the shuffle that brings the upper pair down for the
  // next step.
  const __m128i low = _mm_cvtpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(all), hundred));
  const __m128i high = _mm_cvtpd_epi32(_mm_div_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(all, 0xEE)), hundred));
  const __m128i q = _mm_unpacklo_epi64(low, high);
  std::memcpy(n.data(), &q, sizeof q);
#else
  for (std::int32_t& value : n) value = DivideRoundEven(value, 100);
#endif
  return n;
}

// The pieces of the sparks: added at full weight with blending on, keyed
// without. Blended, a 3-pixel dot shows only its first two columns:
// intended, pairs only.
void DrawSparks(const TPlayRender& r) {
  TAddBatch pieces(r.Graphics, r.Settings, r.Graphics.EffectSheet);
  // The bound is inclusive: a DrawNum of 0 still draws slot 0, and a large one stops at the last
  // spark.
  for (std::int32_t slot = 0; slot <= LastSlot(r.Settings); ++slot) {
    const TSpark& s = r.Playfield.Sparks[slot];
    const std::int32_t a = s.Age;
    if (a <= 0) continue;
    const std::int32_t first = s.Style == 2 ? 40 : 32, second = s.Style == 2 ? 43 : 35;
    const std::array<std::int32_t, 4> dx = SparkSteps(a, s.VX), dy = SparkSteps(a, s.VY);
    // Room is asked for the most one spark can need, four dots and a flash. Commit gets the end of
    // what was really written, so a spark of Style 0 hands over four pieces.
    TBlendPiece* p = pieces.Room(5);
    for (std::int32_t i = 0; i < 4; ++i, ++p) {
      const std::int32_t t = i < 2 ? first : second;
      p->X = s.X + dx[i] + 15;
      p->Y = s.Y + dy[i] + 15;
      // The age picks the column of the 3 by 3 dot: age 1 starts at 160, age 2 at 163. The first
      // two dots use the upper row of the style and the last two the lower.
      p->Rect = TRect{157 + 3 * a, t, 160 + 3 * a, t + 3};
    }
    if (s.Style >= 1) {
      p->X = s.X;
      p->Y = s.Y;
      // Each flash picture lasts two ages: 1 and 2 show the first, 3 and 4 the second, and from 15
      // on the eighth stays.
      p->Rect = r.Graphics.Sprites.FlashRects[std::min((a - 1) / 2, 7)];
      ++p;
    }
    pieces.Commit(p);
  }
}

void DrawItemGained(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const std::int32_t f = p.ItemGotFlash, k = p.ItemGotKind;
  if (f <= 0 || k < 0 || k >= ItemSlots) return;
  if (f < 30) {
    // The icon grows evenly on all sides as f falls: at 20 the margin is 8 and it is 32 pixels
    // square, at 10 it is 16 and 48 square. At 30 the margin would be 0.
    const std::int32_t rr = RoundNearest(((static_cast<long double>(40 - f) / 10.0L) - 1.0L) * 8.0L);
    g.BackSurface.CopyRectScaled(TRect{224 - rr, 112 + 16 * k - rr, 240 + rr, 128 + 16 * k + rr}, g.GaugeSheet,
                                 g.Sprites.ItemIconRects[k]);
  }
  const long double lf = f;
  // The banner's place is a parabola in f: 20 puts it at 44 + 82 = 126, and it is furthest right,
  // at 183, when f is about 55.
  DrawSprite(g, g.BigFontSheet, 44 + RoundNearest(5.0L * lf - 0.045L * lf * lf), 114 + 16 * k, TRect{0, 48, 136, 59});
}

void DrawSelectedItem(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const std::int32_t i = p.SelectedItem;
  if (p.ItemSelectFlash <= 0 || i < 0 || i >= ItemSlots || p.ItemStock[i] <= 0) return;
  // Starts at the column where the bar's shadow ends. It goes by BarSize alone, so the icon stays
  // put while a wide bar blinks short.
  DrawSprite(g, g.GaugeSheet, CentiToPixel(p.BarX) + 8 * p.BarSize + 12, 220, g.Sprites.ItemIconRects[i]);
}

void DrawCombo(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  if (p.ComboTimer <= 0) return;
  DrawSprite(g, g.BigFontSheet, 28, 59, TRect{0, 118, 88, 128});
  DrawSprite(g, g.FontSheet, 82, 51, TRect{40, 64, 72, 72});
  DrawComboNumber(g, p.Combo, p.ComboTimer);
  const std::int32_t k = p.LastBrokenKind;
  if (k >= 0 && k < 7) {
    DrawTinyNumber(g, p.ItemProgress[k]);
    // The progress is itself the width in pixels, cut from a strip 4 rows high for each kind: kind
    // 3 uses rows 68 to 72.
    DrawSprite(g, g.GaugeSheet, 83, 62, TRect{0, 56 + 4 * k, p.ItemProgress[k], 60 + 4 * k});
  }
}

}  // namespace

void DrawEffects(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  // 1 asks for the pop-ups, 2 for the sparks and 3 for both; breaking blocks are drawn whatever it
  // is. Later calls paint over earlier ones, so the order here is the stacking order.
  const std::int32_t after = r.Settings.AfterBroken;
  DrawBreakingBlocks(r);
  if (after == 2 || after == 3) DrawSparks(r);
  if (after == 1 || after == 3) {
    TPopupDigits digits;  // pop-ups of one value share their digits
    for (std::int32_t slot = 0; slot <= LastSlot(r.Settings); ++slot) {
      const TScorePopup& s = p.ScorePopups[slot];
      if (s.Age > 0) DrawScorePopup(g, digits, s.Value, s.CellX + 3, s.CellY + 1, s.Age);
    }
  }
  DrawItemGained(r);
  DrawSelectedItem(r);
  DrawCombo(r);
  if (p.BoostFlash > 0) {
    const std::int32_t f = r.View.SceneTimer % 2;
    DrawSprite(g, g.FontSheet, 264, 120 + 16 * p.BoostKind, TRect{48 * f, 72, 48 + 48 * f, 80});
  }
}

namespace {

// The rise of a pop-up at an age up to 20.
std::int32_t WorkOutRise(std::int32_t age) {
  const long double a = age;
  // The curve goes up 15 pixels by age 10 and is back at 0 at age 20, so the pop-up does not jump
  // when DrawScorePopup stops adding it after 20.
  return RoundNearest(-3.0L * a + (0.5L * a) * a * 0.3L);
}

// The same worked out once for the ages that are drawn.
const std::array<std::int32_t, 21> PopupRise = [] {
  std::array<std::int32_t, 21> rise{};
  for (std::int32_t age = 0; age <= 20; ++age) rise[age] = WorkOutRise(age);
  return rise;
}();

}  // namespace

bool TPopupDigits::Build(const TGraphics& g, std::int32_t value) {
  // A value that could not be built is remembered too, by its width of 0, and is not tried again.
  // Only the value is compared, so one object must not be kept across a change of the font sheet
  // or its digit rectangles.
  if (built_ && value == value_) return width_ > 0;
  built_ = true;
  value_ = value;
  width_ = 0;
  // Negating as unsigned gives the size of even the lowest 32-bit number without overflow. The
  // sign is not drawn.
  std::uint32_t v = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::int32_t n = 0;
  std::array<std::int32_t, MaxDigits> digits{};
  do {
    digits[n++] = static_cast<std::int32_t>(v % 10);
    v /= 10;
  } while (v != 0);
  const TSurface& sheet = g.FontSheet;
  for (std::int32_t k = 0; k < n; ++k) {
    const TRect rect = g.Sprites.SmallDigitRects[digits[k]];
    // Only whole 4x8 pictures inside the sheet: anything else goes digit by digit.
    if (rect.Width() != 4 || rect.Height() != Height || rect.Left < 0 || rect.Top < 0 || rect.Right > sheet.Width() ||
        rect.Bottom > sheet.Height())
      return false;
    // Digits come out units first but stand right to left: of three, the units go to column 8 and
    // the hundreds to column 0.
    const std::int32_t at = 4 * (n - 1 - k);
    for (std::int32_t row = 0; row < Height; ++row) {
      std::memcpy(&pixels_[row * Pitch + at], sheet.Row(rect.Top + row) + rect.Left, 4 * sizeof(std::uint16_t));
    }
  }
  // Set only once every digit is copied, so an early return leaves 0, the mark of an unusable
  // picture.
  width_ = 4 * n;
  return true;
}

void DrawScorePopup(TGraphics& g, TPopupDigits& digits, std::int32_t value, std::int32_t cellX, std::int32_t cellY,
                    std::int32_t age) {
  std::int32_t y = 8 * cellY;
  // The table covers 0 to 20; a negative age is worked out directly rather than used as an index.
  if (age <= 20) y += age >= 0 ? PopupRise[age] : WorkOutRise(age);
  // From age 52 the pop-up moves down a pixel per age and loses as many rows at the bottom, so its
  // lower edge stays still. At 55 it is 3 lower with 5 rows left; at 60 none are left.
  const std::int32_t sink = age >= 52 ? age - 52 : 0;
  if (digits.Build(g, value)) {
    // The digits side by side never overlap: one keyed sprite draws the same pixels.
    std::int32_t x = 8 * cellX - digits.width_, top = y + sink;
    TRect r{0, 0, digits.width_, TPopupDigits::Height - sink};
    TSurface& back = g.BackSurface;
    if (!ClipCopy(x, top, r, TPopupDigits::Pitch, TPopupDigits::Height, back.Width(), back.Height())) return;
    // ClipCopy has moved x, top and r together, so the source must start at the clipped corner r
    // and not at the first pixel.
    CopyKeyedRows(back.Row(top) + x, back.Width(), &digits.pixels_[r.Top * TPopupDigits::Pitch + r.Left],
                  TPopupDigits::Pitch, r.Width(), r.Height(), g.FontSheet.ColorKey());
    return;
  }
  // Digit by digit from the right, at the same places as the single sprite: the units end at 8 *
  // cellX.
  std::uint32_t v = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::int32_t k = 1;
  do {
    TRect rect = g.Sprites.SmallDigitRects[v % 10];
    rect.Bottom -= sink;
    DrawSprite(g, g.FontSheet, 8 * cellX - 4 * k, y + sink, rect);
    v /= 10;
    ++k;
  } while (v != 0);
}

void DrawScorePopup(TGraphics& g, std::int32_t value, std::int32_t cellX, std::int32_t cellY, std::int32_t age) {
  TPopupDigits digits;
  DrawScorePopup(g, digits, value, cellX, cellY, age);
}

void DrawComboNumber(TGraphics& g, std::int32_t combo, std::int32_t t) {
  float sx = 1.0f, sy = 1.0f;
  // Up to 9 the number shrinks towards its size, from 1.9 times at 1 to 1.1 at 9. From 55 on it is
  // drawn out tall and thin: 55 is still natural size, 58 a quarter as wide and four times as
  // high.
  if (t <= 9) {
    sx = sy = static_cast<float>(20 - t) / 10.0f;
  } else if (t >= 55) {
    sx = 1.0f / static_cast<float>(t - 54);
    sy = static_cast<float>(t - 54);
  }
  // A combo of 15 or more runs through three rows of digits, two ticks each: t of 1 and 2 give 0,
  // 3 and 4 give 16, 5 and 6 give 32.
  const std::int32_t row = combo >= 15 ? 16 * (((t - 1) % 6) / 2) : 0;
  const std::int32_t rx = RoundNearest((sx - 1.0f) * 8.0f), ry = RoundNearest((sy - 1.0f) * 8.0f);
  std::uint32_t v = combo < 0 ? 0u : static_cast<std::uint32_t>(combo);
  std::int32_t k = 1;
  do {
    TRect rect = g.Sprites.BigDigitRects[v % 10];
    rect.Top += row;
    rect.Bottom += row;
    // Each digit is scaled about its own centre while the centres stay 16 pixels apart, so
    // enlarged digits overlap. At t of 1 the margin is 7 and a digit is 30 pixels square.
    g.BackSurface.CopyRectScaled(TRect{80 - 16 * k - rx, 48 - ry, 96 - 16 * k + rx, 64 + ry}, g.BigFontSheet, rect);
    v /= 10;
    ++k;
  } while (v != 0);
}

void DrawTinyNumber(TGraphics& g, std::int32_t value) {
  std::uint32_t v = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  std::int32_t k = 1;
  // Testing after the step lets 0 draw one digit. The right edge stays at 112: for 37 the 7 goes
  // to 108 and the 3 to 104.
  do {
    const std::int32_t d = static_cast<std::int32_t>(v % 10);
    DrawSprite(g, g.FontSheet, 112 - 4 * k, 62, TRect{88 + 4 * d, 88, 92 + 4 * d, 93});
    v /= 10;
    ++k;
  } while (v != 0);
}

}  // namespace tabi
