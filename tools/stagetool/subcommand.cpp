// RunSubcommand: the one way every command picks its subcommand; how the
// tool words the archive reader's complaints.
#include "tool.h"

#include "content/qdarc.h"

namespace tabi::tool {

// Picks a subcommand by exact name from a command's table and passes on the remaining arguments.
// The choices are joined first, as in "list, extract or pack", because both usage errors quote
// them. ArchiveProblem words archive faults for the commands that read archives.
int RunSubcommand(const char* command, const std::vector<TSubcommand>& subcommands, const TArgs& args) {
  std::string names;
  for (std::size_t i = 0; i < subcommands.size(); ++i) {
    if (i > 0) names += i + 1 == subcommands.size() ? " or " : ", ";
    names += subcommands[i].Name;
  }
  if (args.empty()) throw TUsageError{std::string(command) + " needs " + names};
  const TArgs rest(args.begin() + 1, args.end());
  for (const TSubcommand& sub : subcommands)
    if (args[0] == sub.Name) return sub.Run(rest);
  throw TUsageError{"unknown " + std::string(command) + " command '" + args[0] + "' (" + names + ")"};
}

std::string ArchiveProblem(const std::string& file, const std::exception& e) {
  const std::string said = e.what();
  // Only an exact match with the reader's message counts as a wrong file type; other faults are
  // reported as damage.
  if (said == NotArchiveMessage) return file + ": not a theme archive (the reader says \"" + said + "\")";
  return file + ": a damaged archive: " + said;
}

}  // namespace tabi::tool
