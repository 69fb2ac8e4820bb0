// Entry point: parses the command line, picks the backend and runs the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "platform/instance_lock.h"
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

// --dir as an absolute path: the settings store paths inside it, which must
// not depend on where the game was started from.
std::string AbsoluteDir(const std::string& dir) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(dir, ec);
  return ec ? dir : absolute.lexically_normal().string();
}

// The game directory: the program's own (the unpacked game), or, for an
// installed program, the data directory it was installed with.
std::string DefaultGameDir(const char* argv0) {
  std::error_code ec;
  auto self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  const fs::path own = self.parent_path();
  if (fs::is_directory(own / "data", ec)) return own.string();
#ifdef TABI_DATA_FROM_BIN
  const fs::path installed = (own / TABI_DATA_FROM_BIN).lexically_normal();
  if (fs::is_directory(installed / "data", ec)) return installed.string();
#endif
  return own.string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
  std::string appDir = options.Dir.empty() ? DefaultGameDir(argv[0]) : AbsoluteDir(options.Dir);
  if (appDir.empty() || appDir.back() != '/') appDir += '/';

  if (options.Headless) {
    tabi::platform::TNullPlatform platform;
    return tabi::RunGame(platform, options, appDir);
  }
  // A second copy of the game ends at once, with no window (a line for the terminal).
  const tabi::platform::TInstanceLock guard{fs::path(argv[0]).filename().string(), appDir};
  if (!guard.Acquired()) {
    std::fprintf(stderr, "tabiwaru: another copy of the game is already running\n");
    return 0;
  }
  auto platform = tabi::platform::MakeSdlPlatform(error);
  if (!platform) {
    std::fprintf(stderr, "tabiwaru: %s\n", error.c_str());
    return 1;
  }
  return tabi::RunGame(*platform, options, appDir);
}
