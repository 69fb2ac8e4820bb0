// TGameDirs: where the game reads its data and where it keeps the player's own
// files, decided once at start-up.
#pragma once

#include <string>
#include <vector>

#include "platform/user_folders.h"

namespace tabi {

// Every directory ends in "/". In the portable game (a game directory the
// player may write) all three are the game directory, as the game has always
// had it. In an installed one the game directory is only read.
struct TGameDirs {
  std::string Game;      // data/, the menu music, the bundled themes, the shipped block.ini
  std::string Config;    // block.ini; sakura.ini is looked for here first
  std::string UserData;  // record/, snapN.bmp, and the player's own stage/, midi/, wall/

  // The game directory holds the player's files too.
  bool Portable() const { return Config == Game && UserData == Game; }
  // The directories whose stage/ the themes are read from, the game's first.
  std::vector<std::string> ThemeDirs() const;
  // The run's write policy, handed to every writer with the directories: off
  // while a demo is watched, when nothing is created or written anywhere
  // (settings, records, names, screenshots, directories).
  bool WritesFiles = true;

  // Whether the game may create files and directories in dir (one of the above).
  bool MayWrite(const std::string& dir) const { return WritesFiles && (dir == Config || dir == UserData); }
};

// The portable game in gameDir.
TGameDirs PortableGameDirs(const std::string& gameDir);

// The decision itself: a writable game directory is the portable game;
// otherwise the player's files go to the per-user folders, unless the system
// names none (the game directory then stays the place, and saving fails with
// its own messages).
TGameDirs DecideGameDirs(const std::string& gameDir, bool gameDirWritable, const platform::TUserFolders& user);

// The file an installer leaves in the game directory: the game is installed
// even where the player could write into it (a per-user install), so the
// player's files stay in the per-user folders, which an uninstall keeps.
constexpr const char* InstalledMarker = "installed.txt";

// At start-up: the decision for gameDir, tried by writing a probe file there
// (a directory with the installer's marker counts as not writable).
TGameDirs FindGameDirs(const std::string& gameDir);

// The block.ini that gives the settings: the player's own, or, while there is
// none yet, the one shipped in the game directory.
std::string SettingsSourcePath(const TGameDirs& dirs);

// "sakura.ini": the player's own in Config, else the game directory's.
std::string SakuraIniPath(const TGameDirs& dirs);

}  // namespace tabi
