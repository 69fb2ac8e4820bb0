// The operations that reset the game state: start-up, a new game, a new
// attempt at a stage, and a stage copied into the grid.
#pragma once

#include <array>

#include "content/theme.h"
#include "game/playfield.h"
#include "core/rounding.h"

namespace tabi {

// One stage as the stage set holds it, indexed [x][y].
struct TLayoutCell {
  std::int32_t Kind = KindEmpty;
  std::int32_t Variant = 0;
  std::int32_t Shape = ShapeSingle;
};
using TStageLayout = std::array<std::array<TLayoutCell, GridRows>, GridColumns>;

// The state at program start.
void InitGameState(TPlayfield& playfield, TSession& session);
// Stage stage of the theme as stored (StageSetup turns it over when reversed).
TStageLayout StageLayoutOf(const TTheme& theme, std::int32_t stage);

// Start of a game (and "Yes" on the retry question).
void NewGame(TPlayfield& playfield, TSession& session);
// Balls, bar, shots, tokens and effects back to the start of an attempt.
void ResetMovingObjects(TPlayfield& playfield);
// Copies the stage into the grid (upside down when Session.Reverse), counts the
// blocks and starts the stage clock.
void StageSetup(TPlayfield& playfield, TSession& session, const TStageLayout& stage);

// The time bonus for the stage as it stands.
std::int32_t ComputeTimeBonus(const TSession& session);
// One play frame of the game clock: 16, 17, 17 ms.
void AdvancePlayClock(TSession& session);

// A centipixel point in whole pixels.
inline TPoint PixelOf(std::int32_t x, std::int32_t y) { return TPoint{CentiToPixel(x), CentiToPixel(y)}; }

}  // namespace tabi
