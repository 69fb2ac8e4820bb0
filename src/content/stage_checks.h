// What an author should hear about a stage set: the faults the game plays
// around (the stage tool's warnings and the editor's, from one place).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/theme.h"

namespace tabi {

enum class TStageCheck {
  LoneHalf,        // a half block without its partner (the game makes it single)
  HalvesDiffer,    // two halves of one block differ in kind or variant
  NothingToBreak,  // a played stage the game clears at the launch
  AfterLastStage,  // blocks in a stage after last-stage, never played
};

struct TStageWarning {
  TStageCheck Check;
  std::int32_t Stage;  // 0..15
  std::int32_t X;      // the cell, -1 when the warning is of the whole stage
  std::int32_t Y;
  std::string Text;  // what is wrong, without stage and cell
};

// Every warning of the theme's stages, stage by stage; within a stage the
// cells top row first, then the whole stage's warnings.
std::vector<TStageWarning> CheckStages(const TTheme& theme);

// True for the warnings of one cell; the others are of the whole stage (their
// cell, when set, is where the cursor goes: the first block of the stage).
bool IsCellWarning(const TStageWarning& warning);

// The warning as a line for the player: "stage 3, column 4, row 5: ..." or "stage 3 has ...".
std::string StageWarningLine(const TStageWarning& warning);

}  // namespace tabi
