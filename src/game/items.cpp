// Item points, selection, use, effects, beams, extra balls and tokens.
#include "game/items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/hits.h"
#include "game/setup.h"

namespace tabi {

namespace {

// UseItem has already taken the item from stock, so one used at its cap is still spent, though a
// timed one renews its timer.
void ApplyItem(TRuleContext& ctx, std::int32_t slot) {
  TPlayfield& p = ctx.Playfield;
  switch (slot) {
    case ItemPower: p.BallPower = std::min(p.BallPower + 1, 6); break;
    case ItemThreeBalls: SpawnBalls(p, ctx.Random, 3); break;
    // From the base of 2 the bar grows 4, 6, 8, 10 and then stops at 11.
    case ItemWideBar: p.BarSize = std::min(p.BarSize + 2, 11); break;
    case ItemGuide: break;  // the motion step keeps the main ball on the bar
    case ItemSevenBalls: SpawnBalls(p, ctx.Random, 7); break;
    case ItemBeam:
      // From the base of 25 the interval goes 20, 15, 10 and no lower.
      if (p.BeamInterval > 10) p.BeamInterval -= 5;
      break;
    case ItemBoost: p.BoostLevel = std::min(p.BoostLevel + 1, 1); break;
    default: break;
  }
  // Using an item again restarts its time instead of adding to it, while the stacked level stays.
  // Without a running timer, ItemTimersAndBeams would put the effect back to its base on its next
  // call.
  if (slot == ItemPower || slot == ItemWideBar || slot == ItemGuide || slot == ItemBeam || slot == ItemBoost)
    p.ItemTimer[slot] = ItemTime;
}

void CatchToken(TPlayfield& p, TSession& s, const TSettings& settings, TSoundSink& sound, TPoint& token,
                std::int32_t popupX, std::int32_t popupY) {
  sound.PlaySound(SoundGet1up, token.X);
  token.Y = IdleY;
  ++s.TokenChain;
  if (s.LifeGauge < 10) ++s.LifeGauge;
  // Chain and gauge are raised first, so this token counts in both: the third in a chain that
  // brings the gauge to 5 pays 3 * 200 * 5 = 3000.
  const std::int32_t points = s.TokenChain * 200 * s.LifeGauge;
  s.Score += points;
  AddScorePopup(p, settings, points, popupX, popupY);
}

}  // namespace

void AwardItemPoint(TRuleContext& ctx, std::int32_t kind, std::int32_t variant) {
  TPlayfield& p = ctx.Playfield;
  // A full stock of 8 ends the call here, so no progress builds up behind it and the boost flash
  // is not shown either.
  if (p.ItemStock[kind] >= 8) return;
  // Variants 0 to 4 give one point and an active boost adds one to any variant, so a boosted
  // variant 2 gives 2 and an unboosted variant 5 gives none.
  p.ItemProgress[kind] += p.BoostLevel + (variant >= 0 && variant <= 4 ? 1 : 0);
  if (p.ItemProgress[kind] >= 20) {
    // The surplus is kept: 19 plus 2 leaves 1 towards the next item.
    p.ItemProgress[kind] -= 20;
    ++p.ItemStock[kind];
    p.ItemGotFlash = 1;
    p.ItemGotKind = kind;
    ctx.Sound.PlaySound(SoundGetitemv, 160);
  }
  if (p.ItemTimer[ItemBoost] > 0) {
    p.BoostFlash = 1;
    p.BoostKind = kind;
  }
}

void SelectItemSlot(TPlayfield& p, TPlayInput& input, TSoundSink& sound) {
  if (input.RightDown) {
    StepUp(p.SelectedItem, 1, ItemSlots, 0);
    sound.PlaySound(SoundChoicev, 160);
    input.RightDown = false;  // holding the button does not repeat
    p.ItemSelectFlash = 1;
  }
  // Only the sign counts, so a fast turn of the wheel still moves one slot per call. It can follow
  // a right press in the same call.
  const std::int32_t d = Sign(input.DirectionZ);
  if (d != 0) {
    sound.PlaySound(SoundChoicev, 160);
    p.ItemSelectFlash = 1;
    p.SelectedItem = WrapStep(p.SelectedItem, 1, 0, ItemSlots - 1, d < 0);  // a positive turn steps back
  }
}

void SelectItemByKey(TPlayfield& p, std::int32_t slot, TSoundSink& sound) {
  // A slot out of range changes nothing and makes no sound.
  if (slot < 0 || slot >= ItemSlots) return;
  p.SelectedItem = slot;
  p.ItemSelectFlash = 1;
  sound.PlaySound(SoundChoicev, 160);
}

void UseItem(TRuleContext& ctx, TPlayInput& input) {
  if (!input.LeftDown) return;
  // Cleared before the stock check, so a press on an empty slot is used up too and its refusal
  // sounds once.
  input.LeftDown = false;
  TPlayfield& p = ctx.Playfield;
  const std::int32_t slot = Clamp(p.SelectedItem, 0, ItemSlots - 1);
  if (p.ItemStock[slot] <= 0) {
    ctx.Sound.PlaySound(SoundBubuuv, 160);
    return;
  }
  ctx.Sound.PlaySound(SoundUseitemv, 160);
  --p.ItemStock[slot];
  ApplyItem(ctx, slot);
}

void ItemTimersAndBeams(TPlayfield& p, TSoundSink& sound) {
  for (auto& timer : p.ItemTimer)
    if (timer > 0) --timer;
  // A finished effect is held at its base value.
  if (p.ItemTimer[ItemPower] == 0) p.BallPower = 1;
  if (p.ItemTimer[ItemWideBar] == 0) p.BarSize = 2;
  if (p.ItemTimer[ItemBoost] == 0) p.BoostLevel = 0;
  // Without the beam item the cooldown is left where it stood, and the next beam item carries on
  // from there.
  if (p.ItemTimer[ItemBeam] == 0) {
    p.BeamInterval = 25;
    return;
  }
  // The cooldown counts up to the interval and the volley takes a frame of its own, so an interval
  // of 25 fires every 26 frames.
  if (p.BeamCooldown >= p.BeamInterval) {
    p.MuzzleFlash = 1;
    const std::int32_t barPixel = CentiToPixel(p.BarX);
    FireBeam(p, 0, barPixel - p.BarSize * 8);
    FireBeam(p, 1, barPixel + p.BarSize * 8 + 6);
    sound.PlaySound(SoundBeamv2, p.BarX / 100);
    p.BeamCooldown = 0;
  } else {
    ++p.BeamCooldown;
  }
}

void FireBeam(TPlayfield& p, std::int32_t side, std::int32_t x) {
  p.NextBeam = Clamp(p.NextBeam, 0, BeamCount - 1);
  // The slot is not checked for a beam still in flight; one found there is replaced.
  p.Beams[p.NextBeam] = TPoint{x, 212};
  p.BeamMuzzles[Clamp(side, 0, 1)] = TPoint{x - 2, 212};
  StepUp(p.NextBeam, 1, BeamCount, 0);
}

void BeamCollisions(TRuleContext& ctx) {
  TPlayfield& p = ctx.Playfield;
  for (auto& beam : p.Beams) {
    if (beam.Y == IdleY) continue;
    // Taken once per beam: parking the beam at its first hit must not move the tip for the cells
    // still to be tested.
    const TPoint tip{beam.X + 1, beam.Y + 2};
    // Every cell near the tip is hit, so one beam can break several blocks.
    for (std::int32_t row = -1; row < GridRows; ++row) {
      for (std::int32_t col = 0; col < GridColumns; ++col) {
        if (p.Cells(col, row).Hits <= 0) continue;
        // Cells are 8 pixels apart and the reach is under 6 each way, so a tip at X 104 touches
        // columns 10 and 11, centred on 100 and 108. With two rows as well, up to four cells are
        // hit.
        if (std::abs(8 * col + 20 - tip.X) >= 6 || std::abs(8 * row + 20 - tip.Y) >= 6) continue;
        // Damage is BallPower, so the power item strengthens beams as well.
        HitCell(ctx, col, row, p.BallPower, SourceBeam, 0, -300, tip.X - 15, tip.Y - 16);
        beam.Y = IdleY;
      }
    }
  }
}

void SpawnBalls(TPlayfield& p, TRandom& random, std::int32_t n) {
  const TBall& main = p.Balls[0];
  // The main ball's vertical speed, capped at MaxBallVY, is the new balls' whole speed. While it
  // moves up the value is negative, which only turns each drawn direction round.
  const float s = static_cast<float>(std::min(main.VY, MaxBallVY));
  std::int32_t started = 0;
  for (std::int32_t i = 1; i < BallCount && started < n; ++i) {
    TBall& b = p.Balls[i];
    // Balls in play are passed over, so fewer than n start when too few are parked.
    if (!b.Parked()) continue;
    const float angle = RandomAngle(random);
    b.X = main.X;
    b.Y = main.Y;
    b.VX = RoundNearest(std::cos(static_cast<long double>(angle)) * s);
    b.VY = RoundNearest(std::sin(static_cast<long double>(angle)) * s);
    ++started;
  }
}

void CatchTokens(TPlayfield& p, TSession& s, const TSettings& settings, TSoundSink& sound) {
  for (auto& token : p.Tokens) {
    // Tokens are in pixels and the bar in centipixels. With BarY at 22000, a token is caught at Y
    // 213 to 220 if its 8-pixel width overlaps the bar.
    const bool onBar = token.X * 100 + 800 >= BarLeft(p) && token.X * 100 < BarRight(p) &&
                       p.BarY - token.Y * 100 < 800 && p.BarY - token.Y * 100 > -100;
    if (onBar) CatchToken(p, s, settings, sound, token, token.X / 8 - 2, 25);
  }
}

void MissTokens(TPlayfield& p, TSession& s) {
  for (auto& token : p.Tokens) {
    if (token.Y >= 225 && token.Y <= 230) {
      token.Y = IdleY;
      // The next token caught counts as the first of a new chain.
      s.TokenChain = 0;
    }
  }
}

void CollectTokensAtClear(TPlayfield& p, TSession& s, const TSettings& settings, TSoundSink& sound) {
  // Each catch lengthens the chain, so later tokens in the array pay more. The pop-up goes to the
  // token's own cell: X 100 gives column 10.
  for (auto& token : p.Tokens)
    if (token.Y <= 225) CatchToken(p, s, settings, sound, token, token.X / 8 - 2, token.Y / 8 - 2);
}

}  // namespace tabi
