// The theme catalogue built from the "stage" directory, and stage comments.
#include "content/catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "content/qdarc.h"
#include "core/failure.h"
#include "core/file_path.h"
#include "platform/directory.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

// The cast makes Shift_JIS bytes above 127 compare by value where char is signed. a..z drop by 32:
// 'a' (97) becomes 'A' (65).
std::uint8_t FoldAscii(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  return (b >= 'a' && b <= 'z') ? static_cast<std::uint8_t>(b - 32) : b;
}

bool HasBt2Extension(const std::string& name) {
  // Without this, size() - 4 would wrap for a short name and substr would throw.
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".bt2";
}

// Archive file names in the order the directory lists them.
std::vector<std::string> ListArchives(const std::string& stageDir) {
  std::vector<std::string> names;
  for (const std::string& name : platform::ListFiles(stageDir))
    if (HasBt2Extension(name)) names.push_back(name);
  return names;
}

void MakeDirectoryQuietly(const std::string& path) {
  // The error code is taken only to keep create_directories from throwing: a theme stays in the
  // catalogue even when its directory cannot be made.
  std::error_code ec;
  fs::create_directories(FilePath(path), ec);
}

// A damaged archive is left out like one with a wrong magic; why says which.
bool TryLoadTheme(const std::string& dir, const std::string& name, TTheme& theme, std::string& why) {
  // Just these two exceptions become a reason; others pass through and end the scan.
  try {
    if (LoadTheme(dir, name, theme)) return true;
    why = "not a stage set of this game";
  } catch (const EQDAError& e) {
    why = e.English() + " (a damaged archive)";
  } catch (const EInOutError& e) {
    why = e.what();
  }
  return false;
}

bool StartsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Cuts at the last dot: "a.b.bt2" gives "a.b".
std::string ThemeBaseName(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::int32_t CompareTitles(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t ca = FoldAscii(a[i]), cb = FoldAscii(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Reached when the shared length is equal after folding, so 0 also means titles that differ only
  // in ASCII case.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void SortCatalogue(TThemeCatalogue& catalogue) {
  std::stable_sort(catalogue.Entries.begin(), catalogue.Entries.end(),
                   [](const TThemeInfo& a, const TThemeInfo& b) { return CompareTitles(a.Title, b.Title) < 0; });
}

void ScanThemes(const TGameDirs& dirs, TThemeCatalogue& catalogue, TTheme& theme) {
  catalogue.Entries.clear();
  catalogue.LeftOut.clear();
  std::vector<std::string> seen;
  for (const std::string& dir : dirs.ThemeDirs()) {
    for (const std::string& name : ListArchives(dir + "stage")) {
      // Counts only themes that loaded, and before the sort: with more than 256, listing order
      // decides which are kept, not the title.
      if (catalogue.Entries.size() >= MaxThemes) break;
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        std::cerr << "tabiwaru: " << dir << "stage/" << name << " is left out: the game has a theme of that name\n";
        continue;
      }
      if (std::string why; !TryLoadTheme(dir, name, theme, why)) {
        catalogue.LeftOut.push_back(TLeftOutTheme{name, dir, why});
        ReportFailure(TFailure::ThemeLeftOut, dir + "stage/" + name + ": " + why);
        continue;
      }
      // Noted only after a successful load, so a damaged archive of the game does not block a
      // player's own one of the same name.
      seen.push_back(name);
      catalogue.Entries.push_back(
          TThemeInfo{name, FieldText(theme.Author), FieldText(theme.Title), theme.LastStage, dir});
      if (!dirs.MayWrite(dir)) continue;
      MakeDirectoryQuietly(dir + "midi/" + ThemeBaseName(name));
      MakeDirectoryQuietly(dir + "wall/" + ThemeBaseName(name));
    }
  }
  SortCatalogue(catalogue);
}

TStageComments ParseStageComments(std::span<const std::uint8_t> text, std::int32_t stage) {
  TStageComments comments{" "};
  // 64 bits keep the additions from overflowing. Stage 0 is read from "[Comment1]" up to
  // "[Comment2]"; the closing bracket keeps "[Comment1]" from matching "[Comment10]".
  const std::int64_t n = static_cast<std::int64_t>(stage) + 1;
  const std::string header = "[Comment" + std::to_string(n) + "]";
  const std::string nextHeader = "[Comment" + std::to_string(n + 1) + "]";
  bool inside = false;
  std::size_t added = 0;
  std::size_t at = 0;
  while (at < text.size() && added < 5) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    std::string line(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    if (StartsWith(line, "#")) continue;
    // Tested whether or not the stage's own header was met, so headers must stand in rising order:
    // with "[Comment2]" before "[Comment1]", stage 0 gets just " ".
    if (StartsWith(line, nextHeader)) break;
    // Comes before the header test, so the header line itself is not added. Blank lines are, and
    // count towards the five.
    if (inside) {
      comments.push_back(line);
      ++added;
    }
    if (StartsWith(line, header)) inside = true;
  }
  return comments;
}

TStageComments LoadStageComments(const std::string& themeDir, const std::string& themeFileName, std::int32_t stage) {
  const std::string path = themeDir + "stage/" + ThemeBaseName(themeFileName) + ".exp";
  try {
    const auto text = ReadFileIfPresent(path, MaxCommentFileSize);
    // A missing file falls through to the " " below without a message; a read error gets there
    // too, after one.
    if (text) return ParseStageComments(*text, stage);
  } catch (const EInOutError& e) {
    std::cerr << "tabiwaru: " << e.what() << "; the stage has no comment\n";
  }
  return TStageComments{" "};
}

}  // namespace tabi
