// What the program's entry needs of the machine besides the platform: its
// arguments and directory in the game's encoding, its name, its windowed backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tabi::platform {

// Called first in main. The arguments after the program name, in the game's
// encoding (the file system's bytes on Linux; Shift_JIS on Windows, where it
// also makes code page 932 the C library's, so that every path the game
// builds reaches the wide-character file calls as the Shift_JIS it is).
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
