// Commands of tabiwaru-tool; each returns the process exit code.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace tabi::tool {

using TArgs = std::vector<std::string>;

// Thrown for wrong command lines; main prints the usage.
struct TUsageError {
  std::string What;
};

// One subcommand of a command ("archive list", "stage dump").
struct TSubcommand {
  const char* Name;
  int (*Run)(const TArgs& args);
};

// Runs the subcommand named by args[0] with the rest of the arguments; a
// missing or unknown name is a usage error naming the command's choices.
int RunSubcommand(const char* command, const std::vector<TSubcommand>& subcommands, const TArgs& args);

int ArchiveCommand(const TArgs& args);  // list, extract, pack
int StageCommand(const TArgs& args);    // dump, build
int RecordsCommand(const TArgs& args);  // show, default
int MenusCommand(const TArgs& args);    // the screens' menu items
int ReplayCommand(const TArgs& args);   // verify, show

// The game directory the tool belongs to: its own, or the installed game's data.
std::string ToolGameDir();

// The archive reader's complaint about file as the tool says it: in English,
// the reader's own words quoted.
std::string ArchiveProblem(const std::string& file, const std::exception& e);

// Where ToolGameDir looks first: the directory of the program (argv[0]).
void SetProgramDir(const char* argv0);

// Writes bytes to path atomically; throws tabi::EInOutError.
void WriteOutput(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace tabi::tool
