// The flow's rules: cell motion, a lost ball, the bonus, the records of a game.
#include "game/flow.h"

#include "core/rounding.h"

namespace tabi {

// Needs a spread of at least 1: with 0 each draw is 0 and the redraw loop never ends. A spread of
// 3 makes 7 choices, shifted down to -3..3.
void GiveCellVelocities(TPlayfield& p, TRandom& random, std::int32_t spread) {
  const std::int32_t choices = 2 * spread + 1;
  // The order matters: a second half copies the cell above it or to its left, so that cell must
  // already have its new velocity.
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      TCell& c = p.Cells(x, y);
      switch (c.Shape) {
        case ShapeSingle:
        case ShapeTallTop:
        case ShapeWideLeft:
          do {
            c.VX = random.Below(choices) - spread;
            c.VY = random.Below(choices) - spread;
          } while (c.VX == 0 && c.VY == 0);
          break;
        case ShapeTallBottom:
          // The top half was visited just before (or is the wall above row 0).
          c.VX = p.Cells(x, y - 1).VX;
          c.VY = p.Cells(x, y - 1).VY;
          break;
        case ShapeWideRight:
          c.VX = p.Cells(x - 1, y).VX;
          c.VY = p.Cells(x - 1, y).VY;
          break;
        default: break;
      }
    }
  }
}

// Velocities stay as they are, so the same number of steps with the opposite sign brings the cells
// back exactly.
void MoveCells(TPlayfield& p, std::int32_t steps) {
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      TCell& c = p.Cells(x, y);
      c.X += steps * c.VX;
      c.Y += steps * c.VY;
    }
  }
}

// Velocities come first because the move uses them. A velocity of 3 puts a cell 180 out on that
// axis, one of 0 leaves it in place there.
void BeginFlyIn(TPlayfield& p, TRandom& random) {
  GiveCellVelocities(p, random, 3);
  MoveCells(p, StageStartFrames);
}

// Rest counts the balls in reserve: from 1 it drops to 0 and play goes on, from 0 it would reach
// -1 and the game ends.
bool LoseMainBall(TSession& s) {
  --s.Rest;
  if (s.Rest >= 0) return true;
  s.Rest = 0;
  return false;
}

bool PayTimeBonus(TSession& s, bool confirm) {
  s.TimeBonus -= BonusPerFrame;
  if (s.TimeBonus >= 0) s.Score += BonusPerFrame;
  // Runs after the frame's own payment, so a confirm at 1500 pays 500 and then the other 1000 in
  // the same call.
  if (confirm && s.TimeBonus > 0) {
    s.Score += s.TimeBonus;
    s.TimeBonus = 0;
  }
  return s.TimeBonus > 0;
}

bool ExtraBallAtClear(TSession& s) {
  // With Rest already at MaxRest the gauge is left full, not spent for nothing.
  if (s.LifeGauge != FullLifeGauge || s.Rest >= MaxRest) return false;
  s.LifeGauge = 0;
  ++s.Rest;
  return true;
}

TNormalRecord NormalResult(const TSession& s) {
  TNormalRecord r;
  r.Score = s.Score;
  r.Time = s.PlayTime;
  r.Broken = s.Broken;
  r.Stage = s.Stage;
  return r;
}

TStageRecord StageResult(const TSession& s) {
  TStageRecord r;
  r.Score = s.Score;
  r.MaxHit = s.MaxHit;
  r.Time = s.PlayTime;
  return r;
}

void MarkStageRecords(TSession& s, const TRecordBook& book) {
  // Cleared before the range check, so a stage outside the tables keeps no marks from an earlier
  // result.
  s.NewScoreRecord = false;
  s.NewTimeRecord = false;
  if (s.Stage < 0 || s.Stage >= StageCount) return;
  const TStageRecord result = StageResult(s);
  s.NewScoreRecord = BeatsRow(TStageTableKind::StageScore, result, book.StageScore[s.Stage]);
  s.NewTimeRecord = BeatsRow(TStageTableKind::StageTime, result, book.StageTime[s.Stage]);
}

bool RankNormalGame(TSession& s, const TRecordBook& book) {
  const TNormalRecord result = NormalResult(s);
  s.ScoreRank = s.TimeRank = s.BrokenRank = RecordNotPlaced;
  if (s.Stage == ClearedStage) s.TimeRank = NormalRank(book, TNormalTableKind::NormalTime, result);
  s.ScoreRank = NormalRank(book, TNormalTableKind::NormalScore, result);
  s.BrokenRank = NormalRank(book, TNormalTableKind::NormalBroken, result);
  return s.ScoreRank != RecordNotPlaced || s.TimeRank != RecordNotPlaced || s.BrokenRank != RecordNotPlaced;
}

bool GameWouldPlace(const TSession& session, const TRecordBook& book) {
  if (session.Mode != ModeNormalGame) return false;
  // Ranking writes the three ranks, so it works on a copy and the running game's session stays
  // unchanged.
  TSession ranked = session;
  return RankNormalGame(ranked, book);
}

// Starts at 74, is highest near t = 17 (43), is back at 74 at t = 35 and reaches 260 at t = 64.
std::int32_t ScatterPictureY(std::int32_t t) {
  const long double u = t;
  return RoundNearest(0.1L * u * u - 3.5L * u) + 74;
}

// The curve is symmetric about t = 30, so an earlier t would also give a drop. At t = 70 it is
// 112.
std::int32_t MissBarDrop(std::int32_t t) {
  const long double u = t - 30;
  return RoundNearest(0.07L * u * u);
}

// Falls from 255 at t = 30 to 15 at t = 45, and is held at 0 from t = 46. An earlier t would
// exceed 255.
std::int32_t MissBarAlpha(std::int32_t t) {
  const std::int32_t a = 255 - 16 * (t - 30);
  return a < 0 ? 0 : a;
}

}  // namespace tabi
