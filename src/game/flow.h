// The rules of the game flow around play: the blocks flying in and apart, a
// lost main ball, the time bonus, the extra ball at a clear, and what a
// finished game hands to the records.
#pragma once

#include <cstdint>

#include "content/records.h"
#include "content/theme.h"
#include "core/random.h"
#include "game/playfield.h"

namespace tabi {

// Frames of the fly-in, the miss, and the longest scatter.
constexpr std::int32_t StageStartFrames = 60;
constexpr std::int32_t MissFrames = 75;
constexpr std::int32_t ScatterFrames = 64;
// Score paid from the time bonus per frame of the stage clear.
constexpr std::int32_t BonusPerFrame = 500;
constexpr std::int32_t MaxRest = 5;
constexpr std::int32_t FullLifeGauge = 10;

// Gives every cell of the area a velocity of -spread..spread on each axis,
// never both 0, column by column, each from the top; the second halves of
// tall and wide blocks copy their partner's so a block moves whole.
void GiveCellVelocities(TPlayfield& playfield, TRandom& random, std::int32_t spread);
// Every cell of the area moves by steps times its velocity.
void MoveCells(TPlayfield& playfield, std::int32_t steps);
// The fly-in's first frame: velocities of -3..3, each cell 60 steps out.
void BeginFlyIn(TPlayfield& playfield, TRandom& random);

// The main ball is lost: Rest drops by one. True when a ball remains; false
// (Rest back at 0) ends the game.
bool LoseMainBall(TSession& session);

// One frame of the stage clear's count: 500 moves from the bonus to the score
// (nothing is paid once the bonus is used up); a confirm pays what is left.
// True while bonus remains to be paid.
bool PayTimeBonus(TSession& session, bool confirm);
// A full life gauge at the clear turns into a ball, up to MaxRest; true when
// it did.
bool ExtraBallAtClear(TSession& session);

// What the game hands to the records.
TNormalRecord NormalResult(const TSession& session);
TStageRecord StageResult(const TSession& session);
// A Stage Select clear: NewScoreRecord and NewTimeRecord against the stage's rows.
void MarkStageRecords(TSession& session, const TRecordBook& book);
// The end of a Normal Game: ScoreRank, TimeRank (only with Stage 16) and
// BrokenRank. True when the result placed in at least one table.
bool RankNormalGame(TSession& session, const TRecordBook& book);
// True when the game ended now would place in a table of the book: a Normal
// Game as RankNormalGame ranks it (a Stage Select game places only at a clear).
bool GameWouldPlace(const TSession& session, const TRecordBook& book);

// The picture's height over the scatter: rises 30 pixels, then falls away.
std::int32_t ScatterPictureY(std::int32_t t);
// The bar's drop and fading alpha while the miss plays (t from 30 on).
std::int32_t MissBarDrop(std::int32_t t);
std::int32_t MissBarAlpha(std::int32_t t);

}  // namespace tabi
