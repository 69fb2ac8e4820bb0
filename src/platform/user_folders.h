// Where this user's own files of the game go when the game directory is not theirs to write.
#pragma once

#include <string>

namespace tabi::platform {

// The per-user folders of the game, each ending in "/" (empty when the system
// names none, e.g. without a home directory). Nothing is created here.
// On Windows both are %APPDATA%/tabiwaru/.
struct TUserFolders {
  std::string Config;  // settings: $XDG_CONFIG_HOME/tabiwaru/, else ~/.config/tabiwaru/
  std::string Data;    // records, screenshots, own themes: $XDG_DATA_HOME/tabiwaru/, else ~/.local/share/tabiwaru/
};

// The folders for this user, read from the environment each time.
TUserFolders UserFolders();

}  // namespace tabi::platform
