// What a hit does to a cell: damage, two-cell blocks, destruction, points,
// combo, pop-ups, sparks, tokens and bombs; the cell and effect timers.
#pragma once

#include "game/partner.h"
#include "game/rules.h"

namespace tabi {

enum THitSource : std::int32_t {
  SourceBall = 0,
  SourceBomb = 1,  // a delayed blast
  SourceBeam = 2,
};

// The other half of a two-cell block, or nullptr for a single cell. Only a
// neighbour inside the area with the matching shape counts as the partner.
TCell* Partner(TPlayfield& playfield, std::int32_t x, std::int32_t y);

// Deals damage to cell (x, y) and, when it breaks, scores it. The speeds
// (centipixels per frame) and the spark position (pixels) shape the spark.
void HitCell(TRuleContext& ctx, std::int32_t x, std::int32_t y, std::int32_t damage, THitSource source,
             std::int32_t speedX, std::int32_t speedY, std::int32_t sparkX, std::int32_t sparkY);
// Arms the neighbours of the bomb cell (x, y) that was just destroyed.
void BlastArea(TPlayfield& playfield, std::int32_t x, std::int32_t y);
// Flash and fuse counters of every cell of the area; a fuse that runs out deals its blast.
void CellTimers(TRuleContext& ctx);
// Pop-ups, sparks, combo and the HUD's flash counters.
void EffectTimers(TPlayfield& playfield, const TSettings& settings);
// A score number shown at the cell.
void AddScorePopup(TPlayfield& playfield, const TSettings& settings, std::int32_t value, std::int32_t cellX,
                   std::int32_t cellY);
// Four sparks flying from (x, y) at a speed taken from the hit's speeds.
void AddSpark(TRuleContext& ctx, std::int32_t x, std::int32_t y, std::int32_t speedX, std::int32_t speedY,
              std::int32_t style);

}  // namespace tabi
