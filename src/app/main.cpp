// Entry point: parses the command line, picks the backend and runs the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "content/game_dirs.h"
#include "core/file_path.h"
#include "platform/instance_lock.h"
#include "platform/null/null_platform.h"
#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

// The game directory: the program's own (the unpacked game), or, for an
// installed program, the data directory it was installed with.
std::string DefaultGameDir(const char* argv0) {
  const std::string own = tabi::platform::ProgramDirectory(argv0);
  std::error_code ec;
  if (fs::is_directory(tabi::FilePath(own + "data"), ec)) return own;
#ifdef TABI_DATA_FROM_BIN
  const fs::path installed = (tabi::FilePath(own) / TABI_DATA_FROM_BIN).lexically_normal();
  if (fs::is_directory(installed / "data", ec)) return tabi::PathString(installed);
#endif
  return own;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = tabi::platform::ProgramArguments(argc, argv);
  for (const std::string& a : args) {
    if (a == "--version") {
      std::printf("tabiwaru %s\n", TABI_VERSION);
      return 0;
    }
  }
  tabi::TOptions options;
  std::string error;
  if (!tabi::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "tabiwaru: %s\n%s", error.c_str(), tabi::UsageText().c_str());
    return 2;
  }
  if (options.Help) {
    std::printf("%s", tabi::UsageText().c_str());
    return 0;
  }
  // --dir as an absolute path: the settings store paths inside it, which must
  // not depend on where the game was started from.
  std::string appDir = options.Dir.empty() ? DefaultGameDir(argv[0]) : tabi::platform::AbsolutePath(options.Dir);
  if (appDir.empty() || appDir.back() != '/') appDir += '/';
  // A game directory the player may write keeps every file (the unpacked game);
  // an installed one keeps its data, and the player's files go to their own folders.
  const tabi::TGameDirs dirs = tabi::FindGameDirs(appDir);

  if (options.Headless) {
    tabi::platform::TNullPlatform platform;
    return tabi::RunGame(platform, options, dirs);
  }
  // A second copy of the game ends at once, with no window (a line for the terminal).
  const tabi::platform::TInstanceLock guard{tabi::platform::ProgramFileName(argv[0]), dirs.UserData};
  if (!guard.Acquired()) {
    std::fprintf(stderr, "tabiwaru: another copy of the game is already running\n");
    return 0;
  }
  auto platform = tabi::platform::MakeWindowedPlatform(error);
  if (!platform) {
    std::fprintf(stderr, "tabiwaru: %s\n", error.c_str());
    return 1;
  }
  return tabi::RunGame(*platform, options, dirs);
}
