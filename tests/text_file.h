// A whole file as a string: what a test compares a file the game wrote with.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tabi::test {

// Empty when the file cannot be read.
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tabi::test
