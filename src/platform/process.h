// What the program's entry needs of the machine besides the platform: its
// arguments and directory in the game's encoding, its name, its windowed backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tabi::platform {

// Called first in main. The arguments after the program name as the game
// holds paths (core/file_path.h): the file system's bytes on Linux, UTF-8 on
// Windows.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The directory of the program file, ending in '/'.
std::string ProgramDirectory(const char* argv0);

// path made absolute and normal ("a/./b/../c" is "a/c"), '/' between its
// parts; path itself when the system cannot say.
std::string AbsolutePath(const std::string& path);

// The program file's name without its directory: the single-instance guard's name.
std::string ProgramFileName(const char* argv0);

// The backend with a window: SDL on Linux, Win32 on Windows. Null with the
// reason in error when it cannot start.
std::unique_ptr<TPlatform> MakeWindowedPlatform(std::string& error);

}  // namespace tabi::platform
