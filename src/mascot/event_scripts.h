// The script of each game event, as the player writes it in "sakura.ini".
#pragma once

#include <cstdint>
#include <string>

#include "content/catalogue.h"
#include "content/game_dirs.h"

namespace tabi {

// What a mascot says when "sakura.ini" has nothing for the event.
inline constexpr const char* DefaultEventScript = "\\h\\s[0]\x82\xF1\x81\x48\\e";  // \h\s[0]ん？\e

// The event's key in the [Script] section: event 0 is "Explain" when the stage
// has comment lines, else "NoExplain". Empty for a number outside 0..6.
std::string EventScriptKey(std::int32_t event, bool hasComments);

// The event's script from "sakura.ini" (SakuraIniPath), looked for and read
// afresh each time; the default script for a missing file, section or key, or
// an unknown event.
std::string ReadEventScript(const TGameDirs& dirs, std::int32_t event, bool hasComments);

// The script to send: the event's script with "$explain" (the comments),
// "$theme" (the title) and "$stage" (stage + 1) put in.
std::string MakeEventScript(const TGameDirs& dirs, std::int32_t event, const TStageComments& comments,
                            const std::string& sjisTitle, std::int32_t stage);

}  // namespace tabi
