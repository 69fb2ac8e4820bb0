// The command line: headless runs, demos, state dumps, warps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabi {

struct TOptions {
  bool Help = false;
  bool Headless = false;
  bool Autoplay = false;
  std::optional<std::int64_t> Frames;  // stop after this many frames
  std::optional<std::uint64_t> Seed;   // instead of the clock
  std::string RecordFile;
  std::string PlayFile;    // watched: nothing is written into the game directory
  std::string ScriptFile;  // played as the player's own input, saves included
  std::string TimedemoFile;
  std::string DumpStateFile;
  std::string TraceScenesFile;  // one line per change of scene
  std::string Dir;              // the game directory instead of the executable's
  std::string WarpTheme;        // the theme's file name without extension
  std::int32_t WarpStage = 0;   // 1-based; 0: a Normal Game from the first stage
  std::string EditTheme;        // the stage editor on this theme's file name (a new name: a new theme)
};

// A run that ends by itself or plays a file (--frames, --script, --play,
// --timedemo): nobody may be there to close a message box.
bool RunsUnattended(const TOptions& options);
// How long a message box of such a run stays up.
constexpr std::uint32_t UnattendedMessageBoxMs = 5000;

// False with a message for an unknown option or a missing or bad value.
bool ParseCommandLine(const std::vector<std::string>& args, TOptions& options, std::string& error);
std::string UsageText();

}  // namespace tabi
