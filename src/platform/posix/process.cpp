// The program's arguments, directory and name on Linux.
#include "platform/process.h"

#include <filesystem>

namespace tabi::platform {

// Gathers what the program knows about its own start: arguments without the program name, its
// directory, and its file name. Paths are resolved through error codes, so a failed lookup falls
// back instead of throwing.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::string ProgramDirectory(const char* argv0) {
  std::error_code ec;
  // The link names the running executable whatever argv0 or the working directory says; argv0
  // serves only when it cannot be read.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  std::string dir = self.parent_path().string();
  // Callers can append a file name directly: /opt/game/tabi gives /opt/game/.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

std::string ProgramFileName(const char* argv0) { return std::filesystem::path(argv0).filename().string(); }

}  // namespace tabi::platform
