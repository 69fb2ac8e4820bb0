// Nearest-neighbour scaling from the small picture to the window's pixels:
// each picture row widened once, spread by a whole-number factor where the
// columns allow it, repeated rows copied from the row above.
#include "platform/present_scale.h"

#include "platform/present_widen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabi::platform {

namespace {

// The 32-bit window formats: whole rows widened by the vector loops.
struct TWiden32 {
  bool Xbgr;
  std::uint32_t operator()(std::uint16_t p) const { return Widen565(p, Xbgr ? TOrder32::Xbgr : TOrder32::Xrgb); }
  void Row(const std::uint16_t* in, std::uint32_t* out, std::int32_t count) const { WidenRow(in, out, count, Xbgr); }
  void RowTwice(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, std::uint32_t* copy) const {
    WidenRowTwice(in, out, count, Xbgr, copy);
  }
};
// The 16-bit window format is ours: pixels as they are.
struct TKeep16 {
  std::uint16_t operator()(std::uint16_t p) const { return p; }
  void Row(const std::uint16_t* in, std::uint16_t* out, std::int32_t count) const {
    std::memcpy(out, in, static_cast<std::size_t>(count) * 2);
  }
  void RowTwice(const std::uint16_t* in, std::uint16_t* out, std::int32_t count, std::uint16_t* copy) const {
    for (std::int32_t i = 0; i < count; ++i) out[i] = in[i / 2];
    if (copy != nullptr) std::memcpy(copy, out, static_cast<std::size_t>(count) * 2);
  }
};

// What a target row shows: a picture row (0 and up), the background, or a line of a colour.
constexpr std::int64_t RowBackground = -1;
// Colour c is kept as -2 - c, so black is -2 and 65535 is -65537; no line can be mistaken for a
// picture row or for RowBackground. Run gets the colour back as RowLine - what.
constexpr std::int64_t RowLine = -2;  // minus the colour

// Rounds down, so i in 0..to-1 gives a result in 0..from-1: row 5 of 720 falls on row 1 of 240.
// The product is taken in 64 bits so that it cannot overflow; to must not be zero.
std::int32_t Scaled(std::int32_t i, std::int32_t from, std::int32_t to) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(i) * from / to);
}

// Copies of each source pixel K wide.
template <std::int32_t K, class T>
void Spread(T* __restrict out, const T* __restrict in, std::int32_t count) {
  const std::int32_t whole = count / K;
  for (std::int32_t i = 0; i < whole; ++i) {
    for (std::int32_t k = 0; k < K; ++k) out[i * K + k] = in[i];
  }
  // A count that is no multiple of K ends inside a source pixel: 10 pixels at K = 3 are three
  // whole copies, then out[9] = in[3]. Without a remainder in[whole] is not read.
  for (std::int32_t i = whole * K; i < count; ++i) out[i] = in[whole];
}

// What a layout's geometry gives every frame alike: the picture column of
// each target column and the picture row of each target row (the lines
// apart, which the layout may change any frame). Worked out once for a
// geometry and kept while it stays: the divisions cost more than the rows.
struct TGeometry {
  std::int32_t Width = -1, Height = -1, PictureWidth = -1, PictureHeight = -1, TargetWidth = -1, TargetHeight = -1;
  TRect Target{}, Viewport{};
  bool HasPicture = false;
  std::vector<std::int32_t> Columns;
  std::int32_t Span0 = 0, Span1 = 0, Factor = 0;
  // Per target row from the viewport's first: the screen row and what it shows without lines.
  std::vector<std::int32_t> ScreenRows;
  std::vector<std::int64_t> Shows;

  bool Fits(const TScreenLayout& l, std::int32_t tw, std::int32_t th, TRect v) const {
    const bool has = l.Picture != nullptr;
    return Width == l.Width && Height == l.Height && Target == l.Target && HasPicture == has &&
           PictureWidth == (has ? l.Picture->Width() : 0) && PictureHeight == (has ? l.Picture->Height() : 0) &&
           TargetWidth == tw && TargetHeight == th && Viewport == v;
  }
};

template <class T, class TConvert>
class TScaler {
 public:
  TScaler(const TScreenLayout& layout, TPixelTarget<T> target, TRect viewport, TConvert convert, TRowUpdate rows)
      : l_(layout), t_(target), v_(viewport), convert_(convert), rows_(rows) {}

  void Run() {
    x0_ = std::max(v_.Left, 0);
    x1_ = std::min(v_.Right, t_.Width);
    const std::int32_t y0 = std::max(v_.Top, 0), y1 = std::min(v_.Bottom, t_.Height);
    if (x0_ >= x1_ || y0 >= y1 || l_.Width <= 0 || l_.Height <= 0) return;
    y0_ = y0;
    thread_local TGeometry geometry;
    g_ = &geometry;
    if (!geometry.Fits(l_, t_.Width, t_.Height, v_)) MapGeometry(y0, y1);
    // The last row drawn of each kind: a row like one before is copied from it.
    std::int64_t previous = 0;
    std::int32_t lastBackground = -1, lastLine = -1;
    std::int64_t lastLineKind = 0;
    std::int32_t bandTop = -1;
    for (std::int32_t y = y0; y < y1; ++y) {
      const std::int64_t what = RowOf(y);
      T* out = RowAt(y);
      if (rows_.Changed != nullptr && (what < 0 || (*rows_.Changed)[static_cast<std::size_t>(what)] == 0)) {
        // Unchanged since the last time: its pixels are still there.
        EndBand(bandTop, y);
        previous = what;
        continue;
      }
      if (bandTop < 0) bandTop = y;
      std::int32_t same = y > y0 && what == previous ? y - 1 : -1;
      if (what == RowBackground) same = lastBackground;
      if (what < RowBackground && what == lastLineKind) same = lastLine;
      previous = what;
      if (same >= 0) {
        std::memcpy(out + x0_, RowAt(same) + x0_, static_cast<std::size_t>(x1_ - x0_) * sizeof(T));
      } else if (what >= 0 && g_->Factor == 2 && y + 1 < y1 && RowOf(y + 1) == what) {
        // Stretched by two both ways: the row and the next one in one pass.
        PictureRow(out, static_cast<std::int32_t>(what), RowAt(y + 1));
        ++y;
      } else if (what >= 0) {
        PictureRow(out, static_cast<std::int32_t>(what));
      } else {
        const std::uint16_t pixel = what == RowBackground ? l_.Background : static_cast<std::uint16_t>(RowLine - what);
        std::fill(out + x0_, out + x1_, convert_(pixel));
      }
      if (what == RowBackground) lastBackground = y;
      if (what < RowBackground) {
        lastLine = y;
        lastLineKind = what;
      }
    }
    EndBand(bandTop, y1);
  }

 private:
  T* RowAt(std::int32_t y) const { return t_.Pixels + static_cast<std::ptrdiff_t>(y) * t_.Pitch; }

  // Adds the rows from top up to, not including, bottom as one band and marks it closed: rows 4 to
  // 6 drawn and row 7 skipped give a band from 4 to 7. Does nothing when no band is open. Drawn is
  // appended to, never cleared.
  void EndBand(std::int32_t& top, std::int32_t bottom) {
    if (top >= 0 && rows_.Drawn != nullptr) rows_.Drawn->push_back(TRect{x0_, top, x1_, bottom});
    top = -1;
  }

  // The visible part of the target, in screen coordinates. It only decides what shows; the scale
  // is taken from the unclipped Target, so a picture partly off the screen keeps its proportions.
  TRect Area() const {
    return TRect{std::max(l_.Target.Left, 0), std::max(l_.Target.Top, 0), std::min(l_.Target.Right, l_.Width),
                 std::min(l_.Target.Bottom, l_.Height)};
  }

  // The picture column of every viewport column, the span they fill, and
  // whether it is a whole-number factor of the picture's columns; the
  // screen row and picture row of every target row.
  void MapGeometry(std::int32_t y0, std::int32_t y1) {
    TGeometry& g = *g_;
    const TRect area = Area();
    const bool has = l_.Picture != nullptr;
    const std::int32_t pw = has ? l_.Picture->Width() : 0;
    g.Columns.assign(static_cast<std::size_t>(x1_ - x0_), -1);
    g.Span0 = g.Span1 = x0_;
    for (std::int32_t x = x0_; x < x1_; ++x) {
      const std::int32_t sx = Scaled(x - v_.Left, l_.Width, v_.Width());
      if (!has || sx < area.Left || sx >= area.Right) continue;
      g.Columns[x - x0_] = Scaled(sx - l_.Target.Left, pw, l_.Target.Width());
      if (g.Span0 == g.Span1) g.Span0 = x;
      g.Span1 = x + 1;
    }
    g.Factor = 0;
    if (g.Span0 != g.Span1) {
      const std::int32_t first = g.Columns[g.Span0 - x0_];
      for (std::int32_t k = 1; k <= 4 && g.Factor == 0; ++k) {
        bool fits = true;
        for (std::int32_t x = g.Span0; x < g.Span1 && fits; ++x) fits = g.Columns[x - x0_] == first + (x - g.Span0) / k;
        if (fits) g.Factor = k;
      }
    }
    g.ScreenRows.resize(static_cast<std::size_t>(y1 - y0));
    g.Shows.resize(static_cast<std::size_t>(y1 - y0));
    for (std::int32_t y = y0; y < y1; ++y) {
      const std::int32_t sy = Scaled(y - v_.Top, l_.Height, v_.Height());
      g.ScreenRows[y - y0] = sy;
      g.Shows[y - y0] = !has || sy < area.Top || sy >= area.Bottom
                            ? RowBackground
                            : Scaled(sy - l_.Target.Top, l_.Picture->Height(), l_.Target.Height());
    }
    g.Width = l_.Width;
    g.Height = l_.Height;
    g.Target = l_.Target;
    g.HasPicture = has;
    g.PictureWidth = pw;
    g.PictureHeight = has ? l_.Picture->Height() : 0;
    g.TargetWidth = t_.Width;
    g.TargetHeight = t_.Height;
    g.Viewport = v_;
  }

  std::int64_t RowOf(std::int32_t y) const {
    const std::int32_t line = l_.RowFill[g_->ScreenRows[y - y0_]];
    if (line >= 0) return RowLine - line;
    return g_->Shows[y - y0_];
  }

  // The picture row onto the target row out (and, with copy, the same
  // onto that row too: only with a factor of two).
  void PictureRow(T* out, std::int32_t row, T* copy = nullptr) {
    const TSurface& picture = *l_.Picture;
    const std::uint16_t* src = picture.Row(row);
    const T background = convert_(l_.Background);
    const TGeometry& g = *g_;
    const std::int32_t span0 = g.Span0, span1 = g.Span1, factor = g.Factor;
    std::fill(out + x0_, out + span0, background);
    std::fill(out + span1, out + x1_, background);
    const std::int32_t first = g.Columns[span0 - x0_], count = span1 - span0;
    if (factor == 1) return convert_.Row(src + first, out + span0, count);
    if (factor == 2) {
      if (copy != nullptr) {
        std::fill(copy + x0_, copy + span0, background);
        std::fill(copy + span1, copy + x1_, background);
      }
      return convert_.RowTwice(src + first, out + span0, count, copy != nullptr ? copy + span0 : nullptr);
    }
    widened_.resize(static_cast<std::size_t>(picture.Width()));
    T* wide = widened_.data();
    convert_.Row(src, wide, picture.Width());
    switch (factor) {
      case 3: Spread<3>(out + span0, wide + first, count); break;
      case 4: Spread<4>(out + span0, wide + first, count); break;
      default:
        for (std::int32_t x = span0; x < span1; ++x) out[x] = wide[g.Columns[x - x0_]];
    }
  }

  const TScreenLayout& l_;
  TPixelTarget<T> t_;
  TRect v_;
  TConvert convert_;
  TRowUpdate rows_;
  std::int32_t x0_ = 0, x1_ = 0, y0_ = 0;
  TGeometry* g_ = nullptr;
  std::vector<T> widened_;
};

template <class T>
void FillAll(TPixelTarget<T> target, T pixel) {
  // Row by row, because Pitch may be larger than Width; the pixels between the rows stay
  // untouched.
  for (std::int32_t y = 0; y < target.Height; ++y) {
    T* row = target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Pitch;
    std::fill(row, row + target.Width, pixel);
  }
}

}  // namespace

TRect FitViewport(std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t windowWidth,
                  std::int32_t windowHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return TRect{};
  // Compares the two aspect ratios by cross-multiplying, without fractions. A 320x240 screen in a
  // 1920x1080 window gives 460800 > 345600, so the width is 345600 / 240 = 1440 and the left bar
  // 240.
  const std::int64_t wide = static_cast<std::int64_t>(windowWidth) * screenHeight;
  const std::int64_t tall = static_cast<std::int64_t>(windowHeight) * screenWidth;
  if (wide > tall) {
    // Bars left and right.
    const std::int32_t w = static_cast<std::int32_t>(tall / screenHeight);
    const std::int32_t x = (windowWidth - w) / 2;
    return TRect{x, 0, x + w, windowHeight};
  }
  const std::int32_t h = static_cast<std::int32_t>(wide / screenWidth);
  // An odd leftover puts the extra row of bar at the bottom. Equal aspects come here too and give
  // y = 0.
  const std::int32_t y = (windowHeight - h) / 2;
  return TRect{0, y, windowWidth, y + h};
}

void ScaleLayout(const TScreenLayout& layout, TPixelTarget<std::uint32_t> target, TRect viewport, TOrder32 order,
                 TRowUpdate rows) {
  TScaler<std::uint32_t, TWiden32>(layout, target, viewport, TWiden32{order == TOrder32::Xbgr}, rows).Run();
}

void ScaleLayout(const TScreenLayout& layout, TPixelTarget<std::uint16_t> target, TRect viewport, TRowUpdate rows) {
  TScaler<std::uint16_t, TKeep16>(layout, target, viewport, TKeep16{}, rows).Run();
}

void FillTarget(TPixelTarget<std::uint32_t> target, std::uint32_t pixel) { FillAll(target, pixel); }
void FillTarget(TPixelTarget<std::uint16_t> target, std::uint16_t pixel) { FillAll(target, pixel); }

void WidenPicture(const TSurface& picture, TPixelTarget<std::uint32_t> target, TOrder32 order) {
  // Only the part that both have is written; a larger target keeps its other pixels.
  const std::int32_t w = std::min(picture.Width(), target.Width), h = std::min(picture.Height(), target.Height);
  for (std::int32_t y = 0; y < h; ++y) {
    WidenRow(picture.Row(y), target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Pitch, w, order == TOrder32::Xbgr);
  }
}

}  // namespace tabi::platform
