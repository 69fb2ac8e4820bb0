// Writing a theme's archive and comments, for the stage tool and the editor.
#include "content/theme_writer.h"

#include "content/qdarc_writer.h"

namespace tabi {

// Packs a stage set as the single entry of an archive and saves it, with optional comments in a
// file beside it. SaveThemeFiles builds the whole archive in memory before it writes, so a failure
// while packing touches neither file.
TBytes BuildThemeArchive(std::span<const std::uint8_t> stageSet) {
  return QDABuildArchive({TQDASource{StageSetID, TBytes(stageSet.begin(), stageSet.end())}}, true);
}

std::string CommentsPathOf(const std::string& archivePath) {
  const std::size_t slash = archivePath.find_last_of('/');
  const std::size_t dot = archivePath.find_last_of('.');
  // A dot counts only after the last slash: "a.b/NAME" has no extension and becomes
  // "a.b/NAME.exp".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? archivePath.substr(0, dot) : archivePath) + ".exp";
}

void SaveThemeFiles(const std::string& archivePath, const TTheme& theme, const std::optional<std::string>& comments) {
  const TBytes archive = BuildThemeArchive(ThemeToBytes(theme));
  // Without comments, a comments file already there is left alone.
  if (comments) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(comments->data()),
                                              comments->size());
    WriteFileAtomic(CommentsPathOf(archivePath), bytes);
  }
  WriteFileAtomic(archivePath, archive);
}

}  // namespace tabi
