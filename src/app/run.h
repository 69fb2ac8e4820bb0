// The whole program on a given platform: start-up, the frame loop with its
// demos, and shut-down.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "content/game_dirs.h"
#include "content/replay_files.h"
#include "platform/platform.h"

namespace tabi {

// What a run leaves for its caller besides the exit code.
struct TRunResult {
  std::optional<TReplayClaim> LastClaim;  // what the last game that set rows achieved
  std::int64_t LastClaimFrame = 0;        // the frames run when it was saved
  std::string Problem;                    // why a played demo could not be played here
};

// Returns the process exit code. dirs is decided once, before (FindGameDirs).
int RunGame(platform::TPlatform& platform, const TOptions& options, const TGameDirs& dirs,
            TRunResult* result = nullptr);

// Plays a record's replay (a demo's text) over the running game on its
// window, as --play would, writing nothing, until it ends, Escape is pressed
// or the window is closed; the game then goes on where it was. events are
// where the game's window messages go (its form, or the recorder before
// it): they are told of a close, and the buttons are let go through them. False when the replay could not be played (a line
// on standard error says why).
struct TGame;
bool WatchReplayOver(TGame& game, platform::TFormEvents& events, const std::string& text);

}  // namespace tabi
