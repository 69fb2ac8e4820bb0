// Listing a directory, with the names in the game's encoding.
#pragma once

#include <string>
#include <vector>

namespace tabi::platform {

// The names of the entries of directory that are not directories, in the
// order the system lists them; empty when it cannot be read. On Windows the
// names are Shift_JIS, as the game's paths are; a name that has no Shift_JIS
// form is left out (the game could not open it).
std::vector<std::string> ListFiles(const std::string& directory);

}  // namespace tabi::platform
