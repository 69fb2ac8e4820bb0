// Writing a theme: the archive of its stage set and its comments file, the
// one writer of the stage tool and the editor.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "content/theme.h"

namespace tabi {

// The packed theme archive holding the stage set bytes as "blockstg.bss".
TBytes BuildThemeArchive(std::span<const std::uint8_t> stageSet);

// Writes the theme's archive to archivePath and, when comments are given, its
// comments (Shift_JIS bytes) to the ".exp" beside it, each atomically: the
// comments first, so that a failure leaves the old archive. Throws EInOutError.
void SaveThemeFiles(const std::string& archivePath, const TTheme& theme, const std::optional<std::string>& comments);

// The comments file beside an archive: "stage/NAME.bt2" -> "stage/NAME.exp".
std::string CommentsPathOf(const std::string& archivePath);

}  // namespace tabi
