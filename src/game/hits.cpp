// HitCell and everything a broken block sets off; the cell and effect timers.
#include "game/hits.h"

#include <algorithm>
#include <cmath>

#include "game/items.h"

namespace tabi {

namespace {

// Turns damage into broken blocks, points and chain reactions. HitCell lowers Hits and hands a
// block that has run out to ScoreBrokenBlock, which pays for it and, for a bomb, lets BlastArea
// store damage and light fuses on the neighbours. CellTimers burns those fuses down and sends the
// stored damage back through HitCell, so one bomb can set off the next over several frames. The
// effects share one convention: writing 1 to a counter starts it and 0 means idle.
bool InArea(std::int32_t x, std::int32_t y) { return x >= 0 && x < GridColumns && y >= 0 && y < GridRows; }

// A counter that runs from 1 up to its end and then rests at 0.
void Tick(std::int32_t& counter, std::int32_t end) {
  if (counter <= 0) return;
  // With an end of 6, a counter set to 1 climbs to 6 in five calls and returns to 0 on the sixth.
  if (counter >= end) {
    counter = 0;
  } else {
    ++counter;
  }
}

void ScoreBrokenBlock(TRuleContext& ctx, std::int32_t x, std::int32_t y, THitSource source, std::int32_t speedX,
                      std::int32_t speedY, std::int32_t sparkX, std::int32_t sparkY) {
  TPlayfield& p = ctx.Playfield;
  TCell& cell = p.Cells(x, y);
  ctx.Sound.PlaySound(cell.Hits == 0 ? SoundBreak2v : SoundRedball2v, cell.X);
  // Copying Hits also marks the other half as broken. Otherwise it could be hit and scored again,
  // and a two-cell bomb would arm its own second half.
  if (TCell* partner = Partner(p, x, y)) partner->Hits = cell.Hits;  // both halves go together
  ++ctx.Session.Broken;
  if (MustBeBroken(cell.Kind, cell.Variant)) --p.BlocksLeft;

  p.LastBrokenKind = cell.Kind;
  const std::int32_t base = cell.Kind >= 0 && cell.Kind <= 9 ? KindScore[cell.Kind] : 0;
  // The combo is read before it grows: the first block of a run earns only its base, the third 200
  // more.
  const std::int32_t points = base + p.Combo * 100;
  ctx.Session.Score += points;
  ++p.Combo;
  if (p.Combo > ctx.Session.MaxHit) ctx.Session.MaxHit = p.Combo;
  // Setting 1 restarts the countdown; EffectTimers ends the combo on the 60th call with no further
  // break.
  p.ComboTimer = 1;
  // The check keeps kinds without an item slot, such as the bombs 7 and 8, from indexing the item
  // arrays.
  if (cell.Kind >= 0 && cell.Kind < ItemSlots) AwardItemPoint(ctx, cell.Kind, cell.Variant);

  // A two-cell block shows its number on its right or upper half.
  std::int32_t popupX = x, popupY = y;
  if (cell.Shape == ShapeWideLeft) popupX = x + 1;
  if (cell.Shape == ShapeTallBottom) popupY = y - 1;
  AddScorePopup(p, ctx.Settings, points, popupX, popupY);

  // A bomb gives style 0; other hits give 1 when the damage went below zero and 2 when it came out
  // exactly at zero.
  const std::int32_t style = source == SourceBomb ? 0 : (cell.Hits < 0 ? 1 : 2);
  AddSpark(ctx, sparkX, sparkY, speedX, speedY, style);

  // Combo has already grown here, so the 15th, 30th and 45th blocks of a run each release a token.
  if (p.Combo % 15 == 0) {
    p.Tokens[p.NextToken] = TPoint{8 * x + 16, 8 * y + 16};
    StepUp(p.NextToken, 1, TokenCount, 0);
  }

  if (cell.Kind == 7 || cell.Kind == 8) {
    std::int32_t px = 0, py = 0;
    if (PartnerOf(p, x, y, px, py)) BlastArea(p, px, py);
    BlastArea(p, x, y);
    if (cell.Variant < 5) {
      // Only effects still running are prolonged, by 30 and at most to ItemTime; a stopped one is
      // not started.
      for (auto& timer : p.ItemTimer)
        if (timer > 0) timer = std::min(timer + 30, ItemTime);
    }
  }
}

}  // namespace

TCell* Partner(TPlayfield& p, std::int32_t x, std::int32_t y) {
  std::int32_t px = 0, py = 0;
  return PartnerOf(p, x, y, px, py) ? &p.Cells(px, py) : nullptr;
}

// The cell must still have Hits above 0, as CellTimers and BeamCollisions check first: a broken
// cell hit again would be scored again. Both halves take the same damage, but the struck half
// alone decides whether the block breaks.
void HitCell(TRuleContext& ctx, std::int32_t x, std::int32_t y, std::int32_t damage, THitSource source,
             std::int32_t speedX, std::int32_t speedY, std::int32_t sparkX, std::int32_t sparkY) {
  TPlayfield& p = ctx.Playfield;
  TCell& cell = p.Cells(x, y);
  if (cell.Kind != KindWall) cell.Hits -= damage;
  cell.Flash = 1;
  if (TCell* partner = Partner(p, x, y)) {
    partner->Hits -= damage;
    partner->Flash = 1;
  }
  if (cell.Hits > 0) {
    if (source != SourceBomb) ctx.Sound.PlaySound(SoundHansyav, cell.X);
    return;
  }
  ScoreBrokenBlock(ctx, x, y, source, speedX, speedY, sparkX, sparkY);
}

void BlastArea(TPlayfield& p, std::int32_t x, std::int32_t y) {
  const TCell& bomb = p.Cells(x, y);
  // A wide bomb at columns 5 and 6 covers columns 4 to 5 from its left half and 6 to 7 from its
  // right, so no neighbour is armed twice by the same bomb.
  std::int32_t left = x - 1, right = x + 1, top = y - 1, bottom = y + 1;
  // On the partner's side the partner's own area takes over.
  switch (bomb.Shape) {
    case ShapeTallTop: bottom = y; break;
    case ShapeTallBottom: top = y; break;
    case ShapeWideLeft: right = x; break;
    case ShapeWideRight: left = x; break;
    default: break;
  }
  const std::int32_t damage = bomb.Kind == 7 ? 5 : 1;
  for (std::int32_t cx = left; cx <= right; ++cx) {
    for (std::int32_t cy = top; cy <= bottom; ++cy) {
      if (!InArea(cx, cy)) continue;
      TCell& c = p.Cells(cx, cy);
      if (c.Hits <= 0) continue;
      // Damage from several bombs adds up, while a fuse already burning is not restarted.
      c.Blast += damage;
      // A fuse lit at 5 fires on the tenth CellTimers visit, one lit at 1 on the fourteenth, so
      // the corners go off after the straight neighbours.
      if (c.Fuse == 0) c.Fuse = (cx == x || cy == y) ? 5 : 1;
    }
  }
}

void CellTimers(TRuleContext& ctx) {
  TPlayfield& p = ctx.Playfield;
  for (std::int32_t y = 0; y < GridRows; ++y) {
    for (std::int32_t x = 0; x < GridColumns; ++x) {
      TCell& c = p.Cells(x, y);
      Tick(c.Flash, 6);
      // A broken cell's fuse is ignored. When one half of a block goes off and breaks it, a fuse
      // still burning on the other half therefore cannot score it twice.
      if (c.Hits <= 0 || c.Fuse <= 0) continue;
      if (c.Fuse < 14) {
        ++c.Fuse;
        continue;
      }
      c.Fuse = 0;
      // Blast is cleared only after the hit, so a surviving block starts its next fuse with no old
      // damage.
      const std::int32_t blast = c.Blast;
      HitCell(ctx, x, y, blast, SourceBomb, blast * 60, blast * 60, 8 * x + 4, 8 * y + 4);
      p.Cells(x, y).Blast = 0;
    }
  }
}

void EffectTimers(TPlayfield& p, const TSettings& settings) {
  const std::int32_t last = RingLast(settings);
  for (std::int32_t i = 0; i <= last; ++i) {
    Tick(p.ScorePopups[i].Age, 60);
    Tick(p.Sparks[i].Age, 16);
  }
  Tick(p.ComboTimer, 60);
  if (p.ComboTimer == 0) p.Combo = 0;
  Tick(p.ItemGotFlash, 56);
  Tick(p.ItemSelectFlash, 180);
  // The selection flash is cut short when the chosen slot holds no item.
  if (p.ItemStock[Clamp(p.SelectedItem, 0, ItemSlots - 1)] < 1) p.ItemSelectFlash = 0;
  Tick(p.BoostFlash, 60);
  Tick(p.MuzzleFlash, 8);
}

void AddScorePopup(TPlayfield& p, const TSettings& settings, std::int32_t value, std::int32_t cellX,
                   std::int32_t cellY) {
  // The index is brought into range before use, as the ring's length depends on the settings.
  p.NextPopup = Clamp(p.NextPopup, 0, PopupCount - 1);
  p.ScorePopups[p.NextPopup] = TScorePopup{value, cellX, cellY, 1};
  StepUp(p.NextPopup, 1, RingLast(settings) + 1, 0);
}

void AddSpark(TRuleContext& ctx, std::int32_t x, std::int32_t y, std::int32_t speedX, std::int32_t speedY,
              std::int32_t style) {
  TPlayfield& p = ctx.Playfield;
  const std::int32_t last = RingLast(ctx.Settings);
  p.NextSpark = Clamp(p.NextSpark, 0, SparkCount - 1);
  TSpark& spark = p.Sparks[p.NextSpark];
  spark.X = x;
  spark.Y = y;
  const long double sx = Clamp(speedX, -800, 800);
  const long double sy = Clamp(speedY, -800, 800);
  float s = static_cast<float>(std::sqrt(sx * sx + sy * sy));
  // Both axes at 800 would give about 1131, so the combined speed is limited as well. A blast of 5
  // passes 300 and 300, about 424, and goes through unchanged.
  if (s > 800.0f) s = 800.0f;
  for (std::int32_t k = 0; k < 4; ++k) {
    const float angle = RandomAngle(ctx.Random);
    spark.VX[k] = RoundNearest(std::cos(static_cast<long double>(angle)) * s);
    spark.VY[k] = RoundNearest(std::sin(static_cast<long double>(angle)) * s);
  }
  spark.Age = 1;
  spark.Style = style;
  p.NextSpark = p.NextSpark >= last ? 0 : p.NextSpark + 1;
}

}  // namespace tabi
