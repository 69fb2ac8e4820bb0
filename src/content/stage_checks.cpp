// What an author should hear about a stage set, for the stage tool and the editor.
#include "content/stage_checks.h"

namespace tabi {
namespace {

// Kinds 0 to 9 count, except kind 9 with a variant below 5; so a stage of only kind 10 blocks has
// nothing to break.
bool MustBreak(const TTheme& t, std::int32_t s, std::int32_t x, std::int32_t y) {
  const std::int8_t kind = t.Kinds[s][x][y], shape = t.Shapes[s][x][y];
  // A two-cell block counts once, at its first half.
  return kind >= 0 && kind <= 9 && !(kind == 9 && t.Variants[s][x][y] < 5) && shape != 2 && shape != 4;
}

// Shape 1 pairs with a 2 below it, shape 3 with a 4 to its right; other shapes pass.
void CheckHalves(const TTheme& t, std::int32_t s, std::vector<TStageWarning>& out) {
  const auto& sh = t.Shapes[s];
  for (std::int32_t y = 0; y < GridSize; ++y) {
    for (std::int32_t x = 0; x < GridSize; ++x) {
      const std::int8_t v = sh[x][y];
      // Each bounds test comes before its neighbour read, so a half at the grid's edge counts as
      // lone instead of indexing outside.
      const bool ok = v < 1 || v > 4 || (v == 1 && y + 1 < GridSize && sh[x][y + 1] == 2) ||
                      (v == 2 && y > 0 && sh[x][y - 1] == 1) || (v == 3 && x + 1 < GridSize && sh[x + 1][y] == 4) ||
                      (v == 4 && x > 0 && sh[x - 1][y] == 3);
      if (!ok) {
        out.push_back({TStageCheck::LoneHalf, s, x, y, "half block without its partner"});
      } else if (v == 1 || v == 3) {
        // Only first halves get here, so a pair is compared once, and ok has shown the partner
        // lies in the grid: a 3 at (4, 2) looks at (5, 2).
        const std::int32_t px = v == 3 ? x + 1 : x, py = v == 1 ? y + 1 : y;
        if (t.Kinds[s][x][y] != t.Kinds[s][px][py] || t.Variants[s][x][y] != t.Variants[s][px][py])
          out.push_back({TStageCheck::HalvesDiffer, s, x, y, "the two halves of a block differ in kind or variant"});
      }
    }
  }
}

}  // namespace

std::vector<TStageWarning> CheckStages(const TTheme& theme) {
  std::vector<TStageWarning> out;
  for (std::int32_t s = 0; s < StageCount; ++s) {
    CheckHalves(theme, s, out);
    bool anyBlock = false, anyToBreak = false;
    std::int32_t firstX = -1, firstY = -1;
    for (std::int32_t y = 0; y < GridSize; ++y)
      for (std::int32_t x = 0; x < GridSize; ++x) {
        // Rows are the outer loop, so this keeps the leftmost block of the topmost filled row.
        if (theme.Kinds[s][x][y] != -1 && !anyBlock) anyBlock = true, firstX = x, firstY = y;
        anyToBreak = anyToBreak || MustBreak(theme, s, x, y);
      }
    // LastStage is a zero-based index and itself played, so an empty stage up to it is reported
    // too.
    if (s <= theme.LastStage && !anyToBreak)
      out.push_back({TStageCheck::NothingToBreak, s, -1, -1,
                     "has no block that must be broken: the game clears it as soon as the ball is launched"});
    if (s > theme.LastStage && anyBlock)
      out.push_back(
          {TStageCheck::AfterLastStage, s, firstX, firstY,
           "holds blocks but is never played: the theme ends at stage " + std::to_string(theme.LastStage + 1)});
  }
  return out;
}

// Goes by Check, not by the cell, because AfterLastStage also carries one.
bool IsCellWarning(const TStageWarning& w) {
  return w.Check == TStageCheck::LoneHalf || w.Check == TStageCheck::HalvesDiffer;
}

// Stage index 2 prints as "stage 3", while column and row print zero-based, as stored.
std::string StageWarningLine(const TStageWarning& w) {
  const std::string stage = "stage " + std::to_string(w.Stage + 1);
  if (!IsCellWarning(w)) return stage + " " + w.Text;
  return stage + ", column " + std::to_string(w.X) + ", row " + std::to_string(w.Y) + ": " + w.Text;
}

}  // namespace tabi
