// UserFolders on the XDG base directories.
#include "platform/user_folders.h"

#include <cstdlib>

namespace tabi::platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// $variable when it is an absolute path (relative ones are to be ignored),
// else $HOME/fallback; "" without either.
std::string BaseDirectory(const char* variable, const char* fallback) {
  const std::string set = Environment(variable);
  if (!set.empty() && set.front() == '/') return set;
  const std::string home = Environment("HOME");
  if (home.empty() || home.front() != '/') return {};
  return home + "/" + fallback;
}

std::string GameFolder(const std::string& base) {
  if (base.empty()) return {};
  return base + (base.back() == '/' ? "" : "/") + "tabiwaru/";
}

}  // namespace

TUserFolders UserFolders() {
  return TUserFolders{GameFolder(BaseDirectory("XDG_CONFIG_HOME", ".config")),
                      GameFolder(BaseDirectory("XDG_DATA_HOME", ".local/share"))};
}

}  // namespace tabi::platform
