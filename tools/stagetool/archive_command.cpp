// tabiwaru-tool archive: list, extract and pack theme archives.
#include <iostream>

#include "content/qdarc.h"
#include "content/qdarc_writer.h"
#include "tool.h"

namespace tabi::tool {
namespace {

// Archive faults name the file they were found in.
TBytes ReadArchive(const std::string& path) { return ReadWholeFile(path, MaxArchiveFileSize); }

int List(const TArgs& args) {
  if (args.size() != 1) throw TUsageError{"archive list takes one FILE"};
  const TBytes archive = ReadArchive(args[0]);
  // The directory is read in full before the first line is printed, so an archive it rejects
  // produces no partial table.
  try {
    const TQDADirectory dir = QDAReadDirectory(archive);
    std::cout << args[0] << ": " << (dir.Packed ? "packed" : "stored") << ", " << dir.Entries.size() << " entries\n";
    std::cout << "  offset  packed    size  ID\n";
    for (const TQDAEntry& e : dir.Entries) {
      std::cout << "  " << e.Offset << "  " << (dir.Packed ? std::to_string(e.PackedSize) : "-") << "  " << e.Size
                << "  " << e.ID << "\n";
    }
  } catch (const EQDAError& e) {
    throw EQDAError(ArchiveProblem(args[0], e));
  }
  return 0;
}

// Output is written only after the entry has been extracted, so a failure in the archive leaves
// OUT as it was.
int Extract(const TArgs& args) {
  if (args.size() != 3) throw TUsageError{"archive extract takes FILE ID OUT"};
  TBytes data;
  try {
    data = QDAExtractFromStream(ReadArchive(args[0]), args[1]);
  } catch (const EQDAError& e) {
    throw EQDAError(ArchiveProblem(args[0], e));
  }
  WriteOutput(args[2], data);
  return 0;
}

int Pack(const TArgs& args) {
  bool packed = true;
  std::size_t at = 0;
  // The option counts only as the first argument; anywhere later it is taken as OUT or as an
  // ID=FILE word.
  if (at < args.size() && args[at] == "--stored") packed = false, ++at;
  if (args.size() < at + 2) throw TUsageError{"archive pack takes OUT and at least one ID=FILE"};
  const std::string& out = args[at++];
  std::vector<TQDASource> entries;
  for (; at < args.size(); ++at) {
    // The first "=" splits the word, so a file path may contain "=" but an ID cannot: "a=b=c" is
    // ID "a" and file "b=c". An empty ID is refused.
    const std::size_t eq = args[at].find('=');
    if (eq == std::string::npos || eq == 0) throw TUsageError{"'" + args[at] + "' is not ID=FILE"};
    entries.push_back(TQDASource{args[at].substr(0, eq), ReadWholeFile(args[at].substr(eq + 1), QDAMaxEntrySize)});
  }
  // Every input has been read by now, so a missing or oversized file stops the command before OUT
  // is touched.
  WriteOutput(out, QDABuildArchive(entries, packed));
  return 0;
}

}  // namespace

int ArchiveCommand(const TArgs& args) {
  return RunSubcommand("archive", {{"list", List}, {"extract", Extract}, {"pack", Pack}}, args);
}

}  // namespace tabi::tool
