// The language the player's system speaks: the game's texts follow it when
// block.ini names none.
#pragma once

#include <string>

namespace tabi::platform {

// The user's language as the system names it: on Linux the locale of
// messages (LC_ALL, else LC_MESSAGES, else LANG, as "ja_JP.UTF-8"); on
// Windows the user's interface language ("ja", "en"). Empty when none is set.
std::string SystemLanguage();

}  // namespace tabi::platform
