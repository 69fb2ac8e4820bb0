// A game started headless in a copy of the built game directory (its data and
// themes), so that the records a run writes stay below the build tree.
#pragma once

#include <filesystem>
#include <string>

#include "app/form.h"
#include "app/game.h"
#include "app/startup.h"
#include "bundled_themes.h"

namespace tabi::test {

// The copy, made afresh under name; empty when the game directory is not built.
inline std::filesystem::path CopyGameDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path game = TABI_GAME_DIR;
  for (const std::string& theme : BundledThemes())
    if (!fs::exists(game / "stage" / (theme + ".bt2"))) return {};
  const fs::path dir = fs::path(TABI_BINARY_DIR) / "test-games" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(game / "data", dir / "data", fs::copy_options::recursive);
  fs::copy(game / "stage", dir / "stage", fs::copy_options::recursive);
  return dir;
}

// Start-up of the game in dir, as the program does it; false when it failed.
inline bool StartUp(TGame& game, TForm& form, const std::filesystem::path& dir) {
  game.Dirs = PortableGameDirs(dir.string() + "/");
  FormCreate(game);
  return DDDD1Init(game, form);
}

}  // namespace tabi::test
