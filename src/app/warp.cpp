// WarpTo: the theme select's work for one chosen stage, without the menus.
#include "app/warp.h"

#include <stdexcept>

#include "content/catalogue.h"

namespace tabi {

bool WarpTo(TGame& game, const std::string& themeName, std::int32_t stage, std::string& error) {
  const auto& entries = game.ThemeCatalogue.Entries;
  std::int32_t index = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (ThemeBaseName(entries[i].FileName) == themeName) {
      index = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (index < 0) {
    error = "no theme \"" + themeName + "\" in " + game.AppDir + "stage/";
    return false;
  }
  try {
    if (!LoadTheme(game.AppDir, entries[index].FileName, game.Theme)) {
      error = entries[index].FileName + " is not a stage set of this game";
      return false;
    }
  } catch (const std::exception& e) {
    error = entries[index].FileName + ": " + e.what();
    return false;
  }
  auto& s = game.Session;
  s.Theme = index;
  s.Mode = ModeNormalGame;
  s.Reverse = false;
  s.Stage = stage - 1;
  LoadRecords(game.AppDir, entries[index].FileName, s.Reverse, game.RecordBook);
  game.StageComments = LoadStageComments(game.AppDir, entries[index].FileName, s.Stage);
  SetUpStage(game);
  ResetMovingObjects(game.Playfield);
  NewGame(game.Playfield, s);
  TScreen screen = MakeScreen(game);
  StartStagePicturesAndMusic(screen);
  ResetSceneInput(game.SceneState, game.Input);
  game.SceneState.Scene = SceneServe;
  game.SceneState.ReturnScene = SceneServe;
  return true;
}

}  // namespace tabi
