// The drawing primitives every screen is built from: sprites, bitmap text and
// numbers on the 8x8 text grid, windows, menu bars, help chips, the pointer.
// All draw onto BackSurface.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/settings.h"
#include "core/rounding.h"
#include "render/blit.h"
#include "render/graphics.h"

namespace tabi {

// Keyed copy of rect to (x, y).
[[gnu::always_inline]] inline void DrawSprite(TGraphics& g, const TSurface& sheet, std::int32_t x, std::int32_t y,
                                              TRect rect) {
  Blit(g.BackSurface, x, y, sheet, rect, true);
}
// The same without the key.
[[gnu::always_inline]] inline void DrawTile(TGraphics& g, const TSurface& sheet, std::int32_t x, std::int32_t y,
                                            TRect rect) {
  Blit(g.BackSurface, x, y, sheet, rect, false);
}
// Blended by mode (0 add, 1 mix, 2 subtract) at alpha; a keyed sprite when
// blending is off or alpha is 255.
void DrawSpriteBlended(TGraphics& g, const TSettings& settings, TSurface& sheet, std::int32_t x, std::int32_t y,
                       std::uint8_t mode, TRect rect, std::int32_t alpha);

// Rectangles blended onto BackSurface with one colour 0x00RRGGBB by mode,
// queued and blended in batches: when full and at the end of its life.
class TFillBatch {
 public:
  TFillBatch(TGraphics& g, std::uint32_t color, std::uint8_t mode) : g_(g), color_(color), mode_(mode) {}
  ~TFillBatch() { Flush(); }
  TFillBatch(const TFillBatch&) = delete;
  TFillBatch& operator=(const TFillBatch&) = delete;
  void Add(TRect rect) {
    if (end_ == rects_.end()) Flush();
    *end_++ = rect;
  }
  void Flush();

 private:
  static constexpr std::int32_t Capacity = 64;
  TGraphics& g_;
  std::uint32_t color_;
  std::uint8_t mode_;
  std::array<TRect, Capacity> rects_;
  TRect* end_ = rects_.begin();  // a pointer, as in TAddBatch
};

// count pieces of sheet added onto BackSurface at full weight in one call to
// the blender with blending on, in order; keyed sprites with it off.
void DrawAddedPieces(TGraphics& g, const TSettings& settings, TSurface& sheet, const TBlendPiece* pieces,
                     std::int32_t count);

// Pieces of one sheet added onto BackSurface at full weight with blending on,
// queued and blended in batches in drawing order (when full and at the end
// of its life); keyed sprites at once with blending off.
class TAddBatch {
 public:
  TAddBatch(TGraphics& g, const TSettings& settings, TSurface& sheet)
      : g_(g), sheet_(sheet), blend_(settings.VisualEffect) {}
  ~TAddBatch() { Flush(); }
  TAddBatch(const TAddBatch&) = delete;
  TAddBatch& operator=(const TAddBatch&) = delete;
  void Add(std::int32_t x, std::int32_t y, TRect rect) {
    if (!blend_) {
      DrawKeyed(x, y, rect);
      return;
    }
    if (end_ == pieces_.end()) Flush();
    *end_++ = TBlendPiece{x, y, rect};
  }
  // Room for up to count (at most Capacity) pieces, filled in order and
  // queued by Commit(end of those filled): the queue's end is read and
  // written once for them all. With blending off Commit draws them at once.
  TBlendPiece* Room(std::int32_t count) {
    if (pieces_.end() - end_ < count) Flush();
    return end_;
  }
  void Commit(TBlendPiece* end) {
    if (blend_) {
      end_ = end;
      return;
    }
    for (const TBlendPiece* p = end_; p != end; ++p) DrawKeyed(p->X, p->Y, p->Rect);
  }
  void Flush();

 private:
  void DrawKeyed(std::int32_t x, std::int32_t y, TRect rect);

  static constexpr std::int32_t Capacity = 256;
  TGraphics& g_;
  TSurface& sheet_;
  bool blend_;
  std::array<TBlendPiece, Capacity> pieces_;
  // The queue's end as a pointer: a count would share its type with the
  // pieces' fields, and each piece stored would make it be read again.
  TBlendPiece* end_ = pieces_.begin();
};

// Byte i in cell (col + i, row); bytes outside 32..127 draw nothing but take their cell.
void PutText(TGraphics& g, std::string_view text, std::int32_t col, std::int32_t row);
// The last byte in column col - 1, the one before in col - 2, ...
void PutTextRight(TGraphics& g, std::string_view text, std::int32_t col, std::int32_t row);
// Decimal digits ending before col, no leading zeros.
void PutNumber(TGraphics& g, std::int32_t value, std::int32_t col, std::int32_t row);
// The same in 8x16 digits, their tops at pixel 8 * row.
void PutTallNumber(TGraphics& g, std::int32_t value, std::int32_t col, std::int32_t row);
// m'ss"mmm ending before col.
void PutTime(TGraphics& g, std::int32_t col, std::int32_t row, std::int32_t milliseconds);

// A dark box with a frame over the cells (l, t)-(r, b), right and bottom exclusive.
void DrawWindow(TGraphics& g, const TSettings& settings, std::int32_t l, std::int32_t t, std::int32_t r,
                std::int32_t b);
// Eight lines of pulsing light, symmetric about the middle; animCounter 0..31.
void DrawHighlightBar(TGraphics& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t animCounter);

// What the menus read of the input and the frame counter.
struct TMenuView {
  std::int32_t PointerX = 160;
  std::int32_t PointerY = 120;
  std::int32_t AnimCounter = 0;
};

// True when the pointer is on the 8-pixel-high item; then draws its bar and help chip.
bool MenuItem(TGraphics& g, const TSettings& settings, const TMenuView& view, std::int32_t x, std::int32_t y,
              std::int32_t w, std::string_view help);
// The item is pressed: the pointer is on it and the player confirms. confirm
// (ConfirmPressed) is asked only while the pointer is on the item.
template <class Confirm>
bool MenuItemPressed(TGraphics& g, const TSettings& settings, const TMenuView& view, std::int32_t x, std::int32_t y,
                     std::int32_t w, std::string_view help, Confirm&& confirm) {
  return MenuItem(g, settings, view, x, y, w, help) && confirm();
}

// The help chip above an item (nothing with ChipHelp off); 6 pixels a byte.
void DrawChipHelp(TGraphics& g, const TSettings& settings, std::string_view text, std::int32_t x, std::int32_t y);
// Outline text with a grey shadow one pixel to the right.
void DrawShadowedText(TGraphics& g, const TSettings& settings, std::string_view text, std::int32_t x, std::int32_t y);
// The scrolling tiled background of the menus; steps MenuBackCounter.
void DrawMenuBackground(TGraphics& g);
// Whether the menu background's tiles cover the whole back surface (the block
// sheet holds the tile).
bool MenuBackgroundCovers(const TGraphics& g);
// The pointer arrow in the colour of Settings.CursorColor.
void DrawPointer(TGraphics& g, const TSettings& settings, std::int32_t pointerX, std::int32_t pointerY);

// The main loop's frame rate, clock and keyboard indicators.
void DrawIndicators(TGraphics& g, const TSettings& settings, std::int32_t fps, std::string_view timeText);

}  // namespace tabi
