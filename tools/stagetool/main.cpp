// tabiwaru-tool: theme archives, stage sets and record files for authors,
// and the screens' menu items for scripts.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "core/file_path.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "tool.h"

namespace tabi::tool {

void WriteOutput(const std::string& path, const std::vector<unsigned char>& bytes) { WriteFileAtomic(path, bytes); }

namespace {
// Set once by SetProgramDir before a command runs; ToolGameDir depends on it. "data" is appended
// directly, so it has to end with a separator unless it is empty.
std::string programDir;
}  // namespace

// A data directory beside the program wins over the installed one. If neither is found the
// program's own directory is returned, so callers get a path that may hold no data. The error code
// overload turns a failed lookup into "not a directory" instead of an exception.
std::string ToolGameDir() {
  std::error_code ec;
  if (std::filesystem::is_directory(FilePath(programDir + "data"), ec)) return programDir;
#ifdef TABI_DATA_FROM_BIN
  const auto installed = (FilePath(programDir) / TABI_DATA_FROM_BIN).lexically_normal();
  if (std::filesystem::is_directory(installed / "data", ec)) return PathString(installed) + "/";
#endif
  return programDir;
}

void SetProgramDir(const char* argv0) { programDir = platform::ProgramDirectory(argv0); }

}  // namespace tabi::tool

namespace {

const char* const Usage =
    "usage:\n"
    "  tabiwaru-tool archive list FILE\n"
    "  tabiwaru-tool archive extract FILE ID OUT\n"
    "  tabiwaru-tool archive pack [--stored] OUT ID=FILE ...\n"
    "  tabiwaru-tool stage dump FILE.bt2 [--reverse]\n"
    "  tabiwaru-tool stage build SOURCE OUT.bt2\n"
    "  tabiwaru-tool records show FILE.brf\n"
    "  tabiwaru-tool records default OUT.brf\n"
    "  tabiwaru-tool menus\n"
    "  tabiwaru-tool replay verify|show FILE [--stage DIR] [--game DIR]\n"
    "  tabiwaru-tool --version\n";

}  // namespace

// Returns the command's own result, 2 for a wrong command line and 1 for other failures reported
// as exceptions.
int main(int argc, char** argv) {
  using namespace tabi::tool;
  // In the game's encoding, as the game reads paths (Shift_JIS on Windows).
  const TArgs args = tabi::platform::ProgramArguments(argc, argv);
  SetProgramDir(argv[0]);
  try {
    if (args.empty()) throw TUsageError{"no command given"};
    // The check for an empty list has to come first, since begin() + 1 is not valid on one.
    const TArgs rest(args.begin() + 1, args.end());
    if (args[0] == "archive") return ArchiveCommand(rest);
    if (args[0] == "stage") return StageCommand(rest);
    if (args[0] == "records") return RecordsCommand(rest);
    if (args[0] == "menus") return MenusCommand(rest);
    if (args[0] == "replay") return ReplayCommand(rest);
    if (args[0] == "--help" || args[0] == "help") {
      std::cout << Usage;
      return 0;
    }
    if (args[0] == "--version") {
      std::cout << "tabiwaru-tool " << TABI_VERSION << "\n";
      return 0;
    }
    throw TUsageError{"unknown command '" + args[0] + "'"};
  } catch (const TUsageError& e) {
    std::cerr << "tabiwaru-tool: " << e.What << "\n" << Usage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tabiwaru-tool: " << e.what() << "\n";
    return 1;
  }
}
