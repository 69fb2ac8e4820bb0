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

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
  std::string appDir = options.Dir.empty() ? ExecutableDir(argv[0]) : options.Dir;
  if (appDir.empty() || appDir.back() != '/') appDir += '/';

  if (options.Headless) {
    tabi::platform::TNullPlatform platform;
    return tabi::RunGame(platform, options, appDir);
  }
  // A second copy of the game ends at once, without a word.
  const tabi::platform::TInstanceLock guard{std::filesystem::path(argv[0]).filename().string()};
  if (!guard.Acquired()) return 0;
  auto platform = tabi::platform::MakeSdlPlatform(error);
  if (!platform) {
    std::fprintf(stderr, "tabiwaru: %s\n", error.c_str());
    return 1;
  }
  return tabi::RunGame(*platform, options, appDir);
}
