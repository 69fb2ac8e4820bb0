// StartGame: the one way a game begins, for the theme select, the stage
// select, the retry question and --warp alike.
#pragma once

#include <cstdint>

#include "frontend/screen.h"

namespace tabi {

// Which stages a game plays and what it may keep of its results.
struct TGameTheme {
  std::int32_t Index = -1;         // the catalogue entry: its music, backwall and records (-1: none)
  const TTheme* Stages = nullptr;  // its stage set when already in memory; null loads the entry's archive
  bool WritesRecords = true;       // false: nothing this game earns is saved to a records file
};

// What the screen the game starts from has done already.
enum class TStartFrom : std::uint8_t {
  Menu,         // nothing: the stage is set up, its backwall chosen and its stage-start event sent
  StageSelect,  // the stage is on show with its backwall, and its event was sent when it was shown
  Retry,        // the same stage again: the Retry event, and a Normal Game's clock goes on
};

struct TGameStart {
  std::uint8_t Mode = ModeNormalGame;  // ModeNormalGame or ModeStageSelect
  TGameTheme Theme;
  std::int32_t Stage = 0;  // 0-based
  TStartFrom From = TStartFrom::Menu;
};

// Puts the session on the game's mode, theme and stage, starts a new game
// there (three balls, score 0) with the stage's music and backwall, and
// leaves the scene on the stage start. Loads no records: the caller has
// chosen the theme and read them. The archive is trusted as the catalogue
// lists it: one that fails to load leaves the stage set that was in memory.
void StartGame(TScreen& screen, const TGameStart& start);

}  // namespace tabi
