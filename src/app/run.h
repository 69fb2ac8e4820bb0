// The whole program on a given platform: start-up, the frame loop with its
// demos, and shut-down.
#pragma once

#include <string>

#include "app/command_line.h"
#include "platform/platform.h"

namespace tabi {

// Returns the process exit code. appDir ends with "/".
int RunGame(platform::TPlatform& platform, const TOptions& options, const std::string& appDir);

}  // namespace tabi
