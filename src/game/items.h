// Items: points towards them, slot selection, use and effects with their
// timers, beam volleys and beam hits, extra balls, and the bonus tokens.
#pragma once

#include "game/rules.h"

namespace tabi {

// Item points for a destroyed block of kind 0..6.
void AwardItemPoint(TRuleContext& ctx, std::int32_t kind, std::int32_t variant);
// Right button steps the slot forward, the wheel by its direction.
void SelectItemSlot(TPlayfield& playfield, TPlayInput& input, TSoundSink& sound);
// An item key (Z, X, C, V, B, N, M) chose slot 0..6 directly.
void SelectItemByKey(TPlayfield& playfield, std::int32_t slot, TSoundSink& sound);
// A left press uses the selected item; LeftDown is cleared.
void UseItem(TRuleContext& ctx, TPlayInput& input);
// Item timers count down, effects fall back to their base values, beams fire.
void ItemTimersAndBeams(TPlayfield& playfield, TSoundSink& sound);
// One beam from x at the bar's top; side 0 left, 1 right.
void FireBeam(TPlayfield& playfield, std::int32_t side, std::int32_t x);
// Every beam in the air against the cells near its tip.
void BeamCollisions(TRuleContext& ctx);
// Up to n parked extra balls start from the main ball in random directions.
void SpawnBalls(TPlayfield& playfield, TRandom& random, std::int32_t n);
// Tokens on the bar are caught and scored.
void CatchTokens(TPlayfield& playfield, TSession& session, const TSettings& settings, TSoundSink& sound);
// Tokens that passed the bar are lost and break the chain.
void MissTokens(TPlayfield& playfield, TSession& session);
// At a Normal Game stage clear every token still in the air is caught.
void CollectTokensAtClear(TPlayfield& playfield, TSession& session, const TSettings& settings, TSoundSink& sound);

}  // namespace tabi
