// Commands of tabiwaru-tool; each returns the process exit code.
#pragma once

#include <string>
#include <vector>

namespace tabi::tool {

using TArgs = std::vector<std::string>;

// Thrown for wrong command lines; main prints the usage.
struct TUsageError {
  std::string What;
};

int ArchiveCommand(const TArgs& args);  // list, extract, pack
int StageCommand(const TArgs& args);    // dump, build
int RecordsCommand(const TArgs& args);  // show, default

// Writes bytes to path atomically; throws tabi::EInOutError.
void WriteOutput(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace tabi::tool
