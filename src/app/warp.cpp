// WarpTo: the names of --warp resolved, and the game started as the menus start it.
#include "app/warp.h"

#include <stdexcept>

#include "content/catalogue.h"
#include "frontend/game_start.h"
#include "frontend/theme_choice.h"

namespace tabi {

namespace {

// Starts a game directly from a theme name and a stage number. WarpTo looks the name up in the
// catalogue, checks the stage against the entry, loads the set into game.Theme and hands that to
// StartGame. Each refusal returns false with its reason in error, before the session is changed.
// When two entries share a base name, the first one wins.
std::int32_t FindTheme(const TGame& game, const std::string& themeName) {
  const auto& entries = game.ThemeCatalogue.Entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (ThemeBaseName(entries[i].FileName) == themeName) return static_cast<std::int32_t>(i);
  return -1;
}

// "DIR/stage/", or both such directories.
std::string ThemeDirsText(const TGameDirs& dirs) {
  std::string text;
  for (const std::string& dir : dirs.ThemeDirs()) text += (text.empty() ? "" : " or ") + dir + "stage/";
  return text;
}

bool LoadWarpTheme(TGame& game, const TThemeInfo& entry, std::string& error) {
  try {
    // A false return and an exception both end as error text, so WarpTo has one failure to handle.
    if (LoadTheme(entry.Dir, entry.FileName, game.Theme)) {
      game.RunInputs.NoteArchive(entry.Dir, entry.FileName);
      return true;
    }
    error = entry.FileName + " is not a stage set of this game";
  } catch (const std::exception& e) {
    error = entry.FileName + ": " + e.what();
  }
  return false;
}

}  // namespace

bool WarpTo(TGame& game, const std::string& themeName, std::int32_t stage, std::string& error) {
  const std::int32_t index = FindTheme(game, themeName);
  // Matters only when the lookup failed: a set left out of the catalogue is reported with its own
  // reason instead of as unknown.
  for (const TLeftOutTheme& out : game.ThemeCatalogue.LeftOut) {
    if (index >= 0 || ThemeBaseName(out.FileName) != themeName) continue;
    error = out.Dir + "stage/" + out.FileName + " is damaged: " + out.Why;
    return false;
  }
  if (index < 0) {
    error = "no theme \"" + themeName + "\" in " + ThemeDirsText(game.Dirs);
    return false;
  }
  const TThemeInfo& entry = game.ThemeCatalogue.Entries[index];
  // LastStage counts from 0 and stage from 1: with LastStage 9, stage 10 passes and 11 is refused.
  if (stage > entry.LastStage + 1) {
    error = themeName + " has " + std::to_string(entry.LastStage + 1) + " stages";
    return false;
  }
  if (!LoadWarpTheme(game, entry, error)) return false;
  // The theme select's choice: the theme and its records, the stages upright.
  game.Session.Theme = index;
  game.Session.Reverse = false;
  TScreen screen = MakeScreen(game);
  LoadThemeRecords(screen);
  // Stage 3 starts stage select at index 2; 0 or less starts a normal game at index 0.
  StartGame(screen, {.Mode = stage > 0 ? ModeStageSelect : ModeNormalGame,
                     .Theme = {.Index = index, .Stages = &game.Theme},
                     .Stage = stage > 0 ? stage - 1 : 0});
  return true;
}

}  // namespace tabi
