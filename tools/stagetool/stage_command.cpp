// tabiwaru-tool stage: a theme's stage set as text, and text to a theme.
#include <cctype>
#include <iostream>

#include "content/qdarc.h"
#include "content/stage_text.h"
#include "content/theme.h"
#include "content/theme_writer.h"
#include "tool.h"

namespace tabi::tool {
namespace {

// Text goes to stdout only after reading, extraction and parsing have all succeeded, so an
// exception leaves no partial dump.
int Dump(const TArgs& args) {
  bool reverse = false;
  std::string file;
  for (const std::string& a : args) {
    if (a == "--reverse") {
      reverse = true;
    } else if (file.empty()) {
      file = a;
    } else {
      throw TUsageError{"stage dump takes one FILE.bt2"};
    }
  }
  if (file.empty()) throw TUsageError{"stage dump takes one FILE.bt2"};
  TBytes set;
  // Only EQDAError is reworded here, so that the message names the file; other exceptions pass
  // through unchanged.
  try {
    set = QDAExtractFromStream(ReadWholeFile(file, MaxArchiveFileSize), StageSetID);
  } catch (const EQDAError& e) {
    throw EQDAError(ArchiveProblem(file, e));
  }
  TTheme theme;
  if (!ThemeFromBytes(set, theme))
    throw EStageTextError(file + ": the stage set holds " + std::to_string(set.size()) + " bytes, not 27708");
  std::cout << StageSetToText(theme, reverse);
  return 0;
}

// The output is written last, so an exception while reading or converting the source leaves an
// existing OUT.bt2 untouched. Warnings go to stderr and don't change the exit code.
int Build(const TArgs& args) {
  if (args.size() != 2) throw TUsageError{"stage build takes SOURCE OUT.bt2"};
  const TBytes source = ReadWholeFile(args[0], MaxArchiveFileSize);
  std::vector<std::string> warnings;
  const TBytes set = StageSetFromText(std::string(source.begin(), source.end()), args[0], warnings);
  for (const std::string& w : warnings) std::cerr << "tabiwaru-tool: warning: " << w << "\n";
  const std::string& out = args[1];
  // The length check keeps size() - 4 from wrapping around on short names. "A.BT2" gives ".BT2",
  // lowered below to ".bt2"; "a" gives an empty ext and so the warning.
  std::string ext = out.size() >= 4 ? out.substr(out.size() - 4) : "";
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool bt2 = ext == ".bt2";
  if (!bt2) std::cerr << "tabiwaru-tool: warning: " << out << ": the game lists only theme files ending in .bt2\n";
  WriteOutput(args[1], BuildThemeArchive(set));
  return 0;
}

}  // namespace

int StageCommand(const TArgs& args) { return RunSubcommand("stage", {{"dump", Dump}, {"build", Build}}, args); }

}  // namespace tabi::tool
