// The whole program on a given platform: start-up, the frame loop with its
// demos, and shut-down.
#pragma once

#include <string>

#include "app/command_line.h"
#include "content/game_dirs.h"
#include "platform/platform.h"

namespace tabi {

// Returns the process exit code. dirs is decided once, before (FindGameDirs).
int RunGame(platform::TPlatform& platform, const TOptions& options, const TGameDirs& dirs);

}  // namespace tabi
