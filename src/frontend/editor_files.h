// Where the stage editor reads a theme from and where it saves it: the
// player's own folder for an installed game, never over a theme that could
// not be read.
#pragma once

#include <string>

#include "content/game_dirs.h"
#include "frontend/editor_model.h"

namespace tabi {

struct TEditorTarget {
  std::string SourcePath;   // the archive it was loaded from ("" for a new theme)
  std::string ArchivePath;  // where saving writes
  std::string ThemeDir;     // the directory whose stage/ holds ArchivePath
  std::string FileName;     // "name.bt2"
  // The portable game saves over the theme it opened only when the player says so.
  bool AskBeforeReplacing = false;
  std::string Message;          // what the player is told on opening ("" when all is well)
  std::string MessageJapanese;  // the same in Japanese (UTF-8)
};

// Opens the theme of that file name ("name" or "name.bt2") for editing: the
// game's or the player's, as the catalogue finds it, loaded into model with its comments; a name
// that no theme has starts an empty theme of 16 stages. A theme that cannot
// be read leaves model empty, says why in Message, and is saved under a new name.
TEditorTarget OpenThemeForEditing(const TGameDirs& dirs, const std::string& name, TEditorModel& model);

// Saves the theme (and its comments where they changed or move to a new
// file) at target.ArchivePath, which is then the theme's file. False with
// the reason in error.
bool SaveEditedTheme(TEditorTarget& target, TEditorModel& model, std::string& error);

// target saves under the first free "base-N.bt2" beside ArchivePath instead.
void SaveUnderNewName(TEditorTarget& target);

}  // namespace tabi
