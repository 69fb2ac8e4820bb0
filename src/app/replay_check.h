// A record's replay played again, headless and as fast as it goes, and what
// its game achieved set beside what the replay claims.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/demo.h"
#include "content/game_dirs.h"
#include "platform/platform.h"

namespace tabi {

struct TReplayCheck {
  bool Played = false;                          // false: Problem says why
  std::string Problem;                          // what kept it from being played, or from agreeing
  std::optional<TReplayClaim> Claimed;          // the replay's header
  std::optional<TReplayClaim> Achieved;         // what the game played again set, when it set rows
  std::map<std::string, std::string> Archives;  // the archives it claims to have played: name, hash
  std::int64_t Frames = 0;                      // frames the replay holds
  bool EndsWithClaim = false;                   // the record was set in the replay's last frame
  // The game achieved what the header claims, on archives of the same
  // hashes, in the replay's last frame (as the game that set it saved it).
  bool Agrees() const { return Played && Claimed && Achieved && *Claimed == *Achieved && EndsWithClaim; }
};

// Plays the replay in file on platform (the null one: nothing shown) over
// dirs, writing nothing.
TReplayCheck CheckReplay(platform::TPlatform& platform, const TGameDirs& dirs, const std::string& file);

// The check as lines: the claim and the achievement side by side, the
// archives, and the verdict.
std::string ReplayCheckText(const TReplayCheck& check);

}  // namespace tabi
