// ListFiles on Linux: the file system's own bytes.
#include "platform/directory.h"

#include <filesystem>

namespace tabi::platform {

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(directory, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace tabi::platform
