// The themes the build bundles (TABI_THEMES in CMakeLists.txt, passed to the
// tests as "a,b,..."): the one list the tests take them from.
#pragma once

#include <string>
#include <vector>

namespace tabi::test {

inline std::vector<std::string> BundledThemes() {
  std::vector<std::string> themes;
  std::string item;
  for (char c : std::string(TABI_BUNDLED_THEMES) + ",") {
    if (c != ',') {
      item += c;
    } else if (!item.empty()) {
      themes.push_back(item);
      item.clear();
    }
  }
  return themes;
}

}  // namespace tabi::test
