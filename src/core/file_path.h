// The game's paths as the system's file calls take them. The game holds a
// path as the system gives it: its bytes on Linux, UTF-8 on Windows (the
// system's UTF-16, losslessly); never Shift_JIS, which is for the game's texts.
#pragma once

#include <filesystem>
#include <string>

namespace tabi {

// The path for std::filesystem and the file calls: the same bytes on Linux;
// on Windows the UTF-8 read as such (not in the C library's code page), with
// the long-path prefix for an absolute path too long for the classic calls.
std::filesystem::path FilePath(const std::string& path);

// The game's form of a system path: its bytes on Linux, UTF-8 on Windows.
std::string PathString(const std::filesystem::path& path);

}  // namespace tabi
