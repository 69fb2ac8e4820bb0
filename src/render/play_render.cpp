// The playfield's layers: backwall, blocks with flashes and cracks, beams and
// tokens, the frame, the HUD, the balls, the guide line and the bar.
#include "render/play_render.h"

#include <cstdio>
#include <cstring>

#include "game/setup.h"
#include "render/blit.h"
#include "render/primitives.h"

namespace tabi {

// Paints the playfield onto BackSurface in layers, each covering what earlier ones left there.
// DrawPlayScreen and DrawServeScreen fix the order, and both start with the wall and the object
// shadows. All input arrives in TPlayRender: ball and bar positions are converted from hundredths
// of a pixel here, while cells, beams and tokens are used as pixels directly. Animations are
// worked out from SceneTimer and the item timers, so the layers keep no frame counters of their
// own.
bool WideBarBlinksShort(const TPlayfield& p) {
  const std::int32_t t = p.ItemTimer[ItemWideBar];
  return t >= 1 && t <= 59 && t % 4 < 2;
}

void DrawWall(const TPlayRender& r) {
  // With the wall switched off nothing is copied, and the area keeps whatever the surface already
  // held.
  if (r.Settings.BackWall == 0) return;
  DrawTile(r.Graphics, r.Graphics.WallSurface, WallArea.Left, WallArea.Top,
           TRect{0, 0, WallArea.Width(), WallArea.Height()});
}

namespace {

// Kind and Variant index the 10 by 10 picture table, so both must be checked before the lookup.
bool ValidPicture(const TCell& c) { return c.Kind >= 0 && c.Kind <= 9 && c.Variant >= 0 && c.Variant <= 9; }

// The hit count that shows no crack depends on the kind: kind 5 is whole at 3, kind 6 at 4, and
// kind 9 at 5, with its variants 0 to 4 never cracking. Kinds 3 and 4 crack only at 1.
bool ShowsCrack(const TCell& c) {
  switch (c.Kind) {
    case 3:
    case 4: return c.Hits == 1;
    case 5: return c.Hits != 3;
    case 6: return c.Hits != 4;
    case 9: return c.Variant > 4 && c.Hits != 5;
    default: return false;
  }
}

// The picture a block shows: none for the hidden half of a pair, for a shape
// or picture out of range.
bool BlockPicture(const TGraphics& g, const TCell& c, TRect& rect) {
  // A flash replaces the block's own picture, so it is shown even when Kind or Variant is out of
  // range. The table is then indexed at 0, 0 merely to stay in bounds; the flash rectangles below
  // are fixed.
  const bool flash = c.Flash > 0;
  if (!flash && !ValidPicture(c)) return false;
  const auto& pictures = g.Sprites.BlockRects[flash ? 0 : c.Kind][flash ? 0 : c.Variant];
  switch (c.Shape) {
    case ShapeSingle: rect = flash ? TRect{128, 168, 136, 176} : pictures[BlockPictureSingle]; return true;
    case ShapeTallTop: rect = flash ? TRect{144, 160, 152, 176} : pictures[BlockPictureTall]; return true;
    case ShapeWideLeft: rect = flash ? TRect{128, 160, 144, 168} : pictures[BlockPictureWide]; return true;
    default: return false;  // the partner's picture covers the other half
  }
}

// Only 8 by 8 pictures pass, which sends the tall and wide ones to DrawTile.
bool WholeCell(const TSurface& sheet, TRect r) {
  return r.Width() == 8 && r.Height() == 8 && r.Left >= 0 && r.Top >= 0 && r.Right <= sheet.Width() &&
         r.Bottom <= sheet.Height();
}

// A single block's picture and its crack (if any) in one pass over its eight
// rows, the crack's key letting the block through: the same pixels as the
// picture copied and the crack drawn over it. false, drawing nothing, where
// the cell or a picture is not whole inside its surface.
bool DrawWholeCell(TGraphics& g, const TCell& c, TRect picture, const TRect* crack) {
  const TSurface& sheet = g.BlockSheet;
  TSurface& back = g.BackSurface;
  // The copies below write straight into the rows without clipping, so cell, picture and crack
  // must all lie wholly inside their surfaces.
  if (c.X < 0 || c.Y < 0 || c.X + 8 > back.Width() || c.Y + 8 > back.Height() || !WholeCell(sheet, picture) ||
      (crack != nullptr && !WholeCell(sheet, *crack)))
    return false;
  using blit_detail::V8;
  const std::ptrdiff_t fromPitch = sheet.Width(), toPitch = back.Width();
  const std::uint16_t* from = sheet.Row(picture.Top) + picture.Left;
  std::uint16_t* to = back.Row(c.Y) + c.X;
  if (crack == nullptr) {
    // Sixteen bytes are the eight 16-bit pixels of a row. No key is looked at, so the block is
    // opaque.
    for (std::int32_t row = 0; row < 8; ++row, from += fromPitch, to += toPitch) std::memcpy(to, from, 16);
    return true;
  }
  const std::uint16_t* over = sheet.Row(crack->Top) + crack->Left;
  const V8 key = V8{} + sheet.ColorKey();
  for (std::int32_t row = 0; row < 8; ++row, from += fromPitch, over += fromPitch, to += toPitch) {
    V8 block, top;
    std::memcpy(&block, from, 16);
    std::memcpy(&top, over, 16);
    // The compare sets all bits of a lane where the crack holds the key colour, and the next line
    // takes the block there and the crack elsewhere.
    const V8 transparent = reinterpret_cast<V8>(top == key);
    const V8 shown = (block & transparent) | (top & ~transparent);
    std::memcpy(to, &shown, 16);
  }
  return true;
}

void DrawCell(TGraphics& g, const TCell& c, bool assist) {
  TRect picture;
  const bool shown = BlockPicture(g, c, picture);
  const bool cracked = assist && ShowsCrack(c);
  // Crack pictures lie in a row for each kind, moving left as Hits grows: kind 5 with 2 hits is
  // cut at 104, 200, and with 1 hit at 112, 200.
  const TRect crack = MakeRect(120 - 8 * c.Hits, 160 + 8 * c.Kind, 8, 8);
  // On false nothing has been drawn yet, so the two general calls below can draw the cell from the
  // start. They also serve a pair's hidden half, which has no picture but may still have a crack.
  if (shown && DrawWholeCell(g, c, picture, cracked ? &crack : nullptr)) return;
  if (shown) DrawTile(g, g.BlockSheet, c.X, c.Y, picture);
  if (cracked) DrawSprite(g, g.BlockSheet, c.X, c.Y, crack);
}

}  // namespace

void DrawBlocks(const TPlayRender& r) {
  // The shadows must come first, or they would darken blocks already drawn.
  DrawBlockShadows(r);
  TGraphics& g = r.Graphics;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      const TCell& c = r.Playfield.Cells(x, y);
      // A cell with no hits left is empty and is skipped.
      if (c.Hits > 0) DrawCell(g, c, r.Settings.Assist);
    }
  }
}

void DrawBeamsAndTokens(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  for (const TPoint& b : p.Beams) {
    // IdleY in Y marks a beam that is not in use.
    if (b.Y != IdleY) DrawSprite(g, g.EffectSheet, b.X, b.Y, TRect{40, 40, 42, 48});
  }
  if (p.MuzzleFlash != 0) {
    // Each flash picture lasts two counts, as the halving drops the remainder: 4 and 5 both give a
    // = 12, the picture from x = 60 to 66.
    const std::int32_t a = 6 * (p.MuzzleFlash / 2);
    for (const TPoint& m : p.BeamMuzzles) DrawSprite(g, g.EffectSheet, m.X, m.Y, TRect{48 + a, 32, 54 + a, 40});
  }
  // Four pictures of four frames each: timer 22 leaves 6 in the 16-frame cycle, hence picture 1.
  const std::int32_t f = (r.View.SceneTimer % 16) / 4;
  for (const TPoint& t : p.Tokens) {
    if (t.Y < IdleY) DrawSprite(g, g.EffectSheet, t.X, t.Y, TRect{96 + 8 * f, 32, 104 + 8 * f, 40});
  }
}

void DrawPlayfieldFrame(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TSurface& e = g.EffectSheet;
  DrawSprite(g, e, 8, 8, TRect{192, 48, 200, 56});
  DrawSprite(g, e, 208, 8, TRect{200, 48, 208, 56});
  DrawSprite(g, e, 16, 8, TRect{0, 48, 192, 56});
  // Each side is 224 pixels tall but its strip on the sheet only 128, so it is laid in two pieces:
  // 128 rows from y = 16, then 96 rows from y = 144 down to 240.
  DrawSprite(g, e, 8, 16, TRect{192, 56, 200, 184});
  DrawSprite(g, e, 8, 144, TRect{192, 56, 200, 152});
  DrawSprite(g, e, 208, 16, TRect{200, 56, 208, 184});
  DrawSprite(g, e, 208, 144, TRect{200, 56, 208, 152});
}

namespace {

void DrawHudModeValues(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TSession& s = r.Session;
  // Modes other than these two get no values here. Stage numbers count from 0 and are shown from
  // 1.
  if (s.Mode == ModeNormalGame) {
    PutNumber(g, r.View.BestScore, 38, 4);
    PutNumber(g, s.TimeBonus, 38, 7);
    PutTallNumber(g, s.Stage + 1, 35, 12);
    PutText(g, "/", 35, 13);
    char count[16];
    std::snprintf(count, sizeof count, "%d", r.View.LastStage + 1);
    PutTextRight(g, count, 38, 13);
  } else if (s.Mode == ModeStageSelect) {
    PutNumber(g, r.View.StageScore, 38, 4);
    PutTime(g, 38, 7, r.View.StageTime);
    PutTallNumber(g, s.Stage + 1, 38, 12);
  }
}

void DrawHudItems(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const std::int32_t timer = r.View.SceneTimer;
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    DrawTile(g, g.GaugeSheet, 224, 112 + 16 * i, g.Sprites.ItemIconRects[i]);
    DrawSprite(g, g.GaugeSheet, 260, 120 + 16 * i, TRect{0, 96, 48, 104});
    PutNumber(g, p.ItemStock[i], 32, 15 + 2 * i);
    // The filled part grows by 2 pixels for each unit of progress and is drawn over the empty
    // gauge from above; a stock progress of 12 covers 24 pixels.
    DrawSprite(g, g.GaugeSheet, 264, 120 + 16 * i, TRect{0, 8 * i, 2 * p.ItemProgress[i], 8 * i + 8});
  }
  const std::int32_t f = (timer % 32) / 8, c = (timer % 16) / 4;
  // Both marks follow SelectedItem in steps of 16 pixels but turn at different speeds: this one
  // changes picture every 8 frames, the one around the icon every 4.
  DrawSprite(g, g.FontSheet, 216, 116 + 16 * p.SelectedItem, TRect{96 + 8 * f, 120, 104 + 8 * f, 128});
  DrawSprite(g, g.FontSheet, 224, 112 + 16 * p.SelectedItem, TRect{64 + 16 * c, 104, 80 + 16 * c, 120});
  for (std::int32_t i = 0; i < ItemSlots; ++i) {
    // The remaining time shows as one pixel for each 10 counts, so the last 9 counts leave no bar.
    DrawSprite(g, g.GaugeSheet, 240, 112 + 16 * i, TRect{40, 8 * i, 40 + p.ItemTimer[i] / 10, 8 * i + 8});
  }
  if (p.ItemTimer[ItemPower] > 0) {
    char power[16];
    std::snprintf(power, sizeof power, "x%d", p.BallPower);
    PutText(g, power, 36, 14);
  }
}

}  // namespace

void DrawHud(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TSession& s = r.Session;
  for (std::int32_t y : {12, 44, 68, 92}) DrawSprite(g, g.FontSheet, 224, y, TRect{0, 124, 84, 128});
  DrawSprite(g, g.FontSheet, 228, 8, TRect{0, 80, 48, 88});
  DrawSprite(g, g.FontSheet, 228, 40, TRect{48, 80, 128, 88});
  DrawSprite(g, g.FontSheet, 228, 64, TRect{0, 88, 40, 96});
  DrawSprite(g, g.FontSheet, 228, 88, TRect{40, 88, 88, 96});
  DrawSprite(g, g.GaugeSheet, 252, 80, TRect{48, 96, 88, 104});
  // A gauge below 10 is drawn steadily. At 10 it shows for 4 frames out of 8, and in the other 4
  // the sign in the next branch takes its turn, provided Rest is below 5.
  if (s.LifeGauge != 10 || r.View.SceneTimer % 8 >= 4) {
    DrawSprite(g, g.GaugeSheet, 252, 80, TRect{88, 96, 88 + 4 * s.LifeGauge, 104});
  } else if (s.Rest < 5) {
    DrawSprite(g, g.FontSheet, 264, 72, TRect{96, 72, 128, 80});
  }
  DrawHudModeValues(r);
  PutTallNumber(g, s.Score, 38, 2);
  PutTallNumber(g, s.Rest, 38, 9);
  PutTime(g, 38, 6, s.PlayTime);
  DrawHudItems(r);
}

namespace {

// A ball's three trail pieces, oldest first, added in one call to the blender.
void DrawBallTrail(const TPlayRender& r, const std::array<TPoint, 3>& trail, std::int32_t firstRect) {
  TGraphics& g = r.Graphics;
  const auto& rects = g.Sprites.BallRects;
  // The newest point, trail[0], takes the first rectangle of the set and older points the
  // following ones. The table's 12 entries limit firstRect to 9.
  const TBlendPiece pieces[3] = {TBlendPiece{trail[2].X, trail[2].Y, rects[firstRect + 2]},
                                 TBlendPiece{trail[1].X, trail[1].Y, rects[firstRect + 1]},
                                 TBlendPiece{trail[0].X, trail[0].Y, rects[firstRect]}};
  DrawAddedPieces(g, r.Settings, g.EffectSheet, pieces, 3);
}

void DrawGuideLine(const TPlayRender& r, std::int32_t bx, std::int32_t by) {
  TGraphics& g = r.Graphics;
  // The line runs from just under the ball, which is 6 pixels tall, to the bar's top row. A ball
  // already lower than that gets no line, as neither loop then runs.
  const std::int32_t x0 = bx + 1, y0 = by + 6, last = r.Playfield.BarY / 100;
  if (r.Settings.VisualEffect) {
    TFillBatch dashes(g, 0xFF00FF, BlendMix);
    for (std::int32_t y = y0; y <= last; ++y) {
      // One random number is drawn for each row, here and in the plain loop alike, so the visual
      // effect setting does not change how far the generator advances.
      const std::int32_t x = x0 + r.Cosmetic.Below(3);
      dashes.Add(TRect{x, y, x + 2, y + 1});
    }
    return;
  }
  const std::uint16_t magenta = g.BackSurface.ColorOf(0, 255, 0, 255);
  for (std::int32_t y = y0; y <= last; ++y) {
    const std::int32_t x = x0 + r.Cosmetic.Below(3);
    g.BackSurface.Fill(TRect{x, y, x + 2, y + 1}, magenta);
  }
}

void DrawBalls(const TPlayRender& r) {
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const auto& balls = g.Sprites.BallRects;
  // The power look ends at 45 counts, while the multiplier in the HUD stays until the timer
  // reaches 0.
  const bool power = p.ItemTimer[ItemPower] > 45;
  const std::int32_t bx = CentiToPixel(p.Balls[0].X), by = CentiToPixel(p.Balls[0].Y);
  if (power) {
    // Ball 0 lies over its own trail, using rectangles 6 to 8; the other balls have theirs, 9 to
    // 11, added on top of them.
    DrawBallTrail(r, p.BallTrails[0], 6);
    DrawSprite(g, g.EffectSheet, bx, by, balls[3]);
  } else {
    DrawSprite(g, g.EffectSheet, bx, by, balls[0]);
  }
  if (p.ItemTimer[ItemGuide] > 45) {
    DrawSprite(g, g.EffectSheet, bx, by, balls[5]);
    // Only ball 0 gets the guide mark and line.
    DrawGuideLine(r, bx, by);
  }
  for (std::int32_t i = 1; i < BallCount; ++i) {
    const std::int32_t x = CentiToPixel(p.Balls[i].X), y = CentiToPixel(p.Balls[i].Y);
    if (!power) {
      DrawSprite(g, g.EffectSheet, x, y, balls[1]);
      continue;
    }
    DrawSprite(g, g.EffectSheet, x, y, balls[4]);
    DrawBallTrail(r, p.BallTrails[i], 9);
  }
}

}  // namespace

void DrawBallsAndBar(const TPlayRender& r) {
  DrawBalls(r);
  TGraphics& g = r.Graphics;
  const TPlayfield& p = r.Playfield;
  const auto& bar = g.Sprites.BarRects;
  const std::int32_t bx = CentiToPixel(p.BarX), by = CentiToPixel(p.BarY);
  // n is half the bar's length in 8-pixel pieces, around a middle piece at bx. The bar has 2n + 1
  // pieces, so the short length of 2 makes 5 pieces, from bx - 16 to bx + 24.
  const std::int32_t n = WideBarBlinksShort(p) ? 2 : p.BarSize;
  {
    // The batch ends with this inner block, before the bar's own pieces are drawn, so the trail
    // cannot land on top of them.
    TAddBatch trail(g, r.Settings, g.EffectSheet);
    for (std::int32_t t = 2; t >= 0; --t) {
      const TPoint at = p.BarTrail[t];
      // Rectangles 3 to 11 hold a left, middle and right piece for each trail step: t = 2 uses 9,
      // 10 and 11, and t = 0 uses 3, 4 and 5.
      trail.Add(at.X - 8 * n, at.Y, bar[3 + 3 * t]);
      trail.Add(at.X + 8 * n, at.Y, bar[5 + 3 * t]);
      for (std::int32_t m = 1 - n; m <= n - 1; ++m) trail.Add(at.X + 8 * m, at.Y, bar[4 + 3 * t]);
    }
  }
  DrawSprite(g, g.EffectSheet, bx - 8 * n, by, bar[0]);
  DrawSprite(g, g.EffectSheet, bx + 8 * n, by, bar[2]);
  for (std::int32_t m = 1 - n; m <= n - 1; ++m) DrawSprite(g, g.EffectSheet, bx + 8 * m, by, bar[1]);
  if (p.ItemTimer[ItemBeam] > 60) {
    // The two ends run through the same four pictures in opposite directions: at f = 1 the left is
    // cut from row 36 and the right from row 40.
    const std::int32_t f = r.View.SceneTimer % 4;
    DrawSprite(g, g.EffectSheet, bx - 8 * n, by, TRect{0, 32 + 4 * f, 8, 36 + 4 * f});
    DrawSprite(g, g.EffectSheet, bx + 8 * n + 4, by, TRect{0, 44 - 4 * f, 8, 48 - 4 * f});
  }
}

void DrawPlayScreen(const TPlayRender& r) {
  DrawWall(r);
  DrawObjectShadows(r);
  DrawBlocks(r);
  DrawBeamsAndTokens(r);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawEffects(r);
  DrawBallsAndBar(r);
}

// Unlike in play, the frame follows the balls and bar, so it covers any part of them or their
// trails that reaches under it.
void DrawServeScreen(const TPlayRender& r) {
  DrawWall(r);
  DrawObjectShadows(r);
  DrawBlocks(r);
  DrawBallsAndBar(r);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawEffects(r);
}

}  // namespace tabi
