// Where the stage editor reads and saves a theme.
#include "frontend/editor_files.h"

#include <cctype>
#include <filesystem>

#include "content/catalogue.h"
#include "content/qdarc.h"
#include "content/theme_writer.h"
#include "core/file_path.h"

namespace tabi {
namespace {

// The theme's name alone: a folder in what the player gave (either slash) is
// dropped, so that the editor reads and writes only in a stage/ folder.
std::string BaseNameOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
  if (base.size() > 4) {
    std::string ext = base.substr(base.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".bt2") base.resize(base.size() - 4);
  }
  if (base.empty() || base == "." || base == "..") base = "untitled";
  return base;
}

// Anything of that name, a file or not: what stands there is never written over.
bool Taken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(FilePath(path), ec).type() != std::filesystem::file_type::not_found;
}

// The first name "base-N" with nothing of that name in dir's stage/.
std::string FreeName(const std::string& dir, const std::string& base) {
  for (std::int32_t n = 2;; ++n) {
    const std::string name = base + "-" + std::to_string(n) + ".bt2";
    if (!Taken(dir + "stage/" + name)) return name;
  }
}

}  // namespace

void SaveUnderNewName(TEditorTarget& target) {
  target.FileName = FreeName(target.ThemeDir, BaseNameOf(target.FileName));
  target.ArchivePath = target.ThemeDir + "stage/" + target.FileName;
  target.AskBeforeReplacing = false;
}

TEditorTarget OpenThemeForEditing(const TGameDirs& dirs, const std::string& name, TEditorModel& model) {
  const std::string base = BaseNameOf(name);
  TEditorTarget target;
  target.FileName = base + ".bt2";
  target.ThemeDir = dirs.UserData;
  target.ArchivePath = dirs.UserData + "stage/" + target.FileName;
  model.NewTheme(base);
  // Where the catalogue finds it: the game's first (a player's file of the same name is never listed).
  std::string found;
  for (const std::string& dir : dirs.ThemeDirs())
    if (found.empty() && Taken(dir + "stage/" + target.FileName)) found = dir;
  if (found.empty()) return target;

  target.SourcePath = found + "stage/" + target.FileName;
  target.ThemeDir = found;
  target.ArchivePath = target.SourcePath;
  std::string problem;
  TTheme theme;
  try {
    if (!LoadTheme(found, target.FileName, theme)) problem = "it is no stage set the game loads (magic or version)";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    if (!dirs.MayWrite(found)) target.ThemeDir = dirs.UserData;
    SaveUnderNewName(target);
    target.Message = "stage/" + base + ".bt2 cannot be read (" + problem + "); it is kept as it is, and this theme " +
                     "is saved as stage/" + target.FileName;
    target.MessageJapanese = "stage/" + base + ".bt2 は読めません (" + problem +
                             ")。ファイルはそのままにし、このテーマは stage/" + target.FileName + " に保存します";
    return target;
  }
  std::string comments;
  try {
    if (const auto text = ReadFileIfPresent(CommentsPathOf(target.SourcePath), MaxCommentFileSize))
      comments.assign(text->begin(), text->end());
  } catch (const EInOutError& e) {
    target.Message = std::string("the comments cannot be read: ") + e.what();
    target.MessageJapanese = std::string("コメントを読めません: ") + e.what();
  }
  model.Open(theme, comments);
  if (!dirs.MayWrite(found)) {
    // An installed game's themes are read only: the player's copy goes to
    // their own folder, under a name the game's does not already have.
    target.ThemeDir = dirs.UserData;
    target.ArchivePath = dirs.UserData + "stage/" + target.FileName;
    SaveUnderNewName(target);
    target.Message = "the game's own themes are not changed: saving writes your copy stage/" + target.FileName;
    target.MessageJapanese = "ゲームのテーマは変えません。保存するとあなたの stage/" + target.FileName + " に書きます";
  } else {
    target.AskBeforeReplacing = true;
  }
  return target;
}

bool SaveEditedTheme(TEditorTarget& target, TEditorModel& model, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(FilePath(target.ThemeDir + "stage"), ec);
  const bool moves = target.ArchivePath != target.SourcePath;
  std::optional<std::string> comments;
  if (model.CommentsChanged() || (moves && !model.Comments().empty())) comments = model.Comments();
  try {
    SaveThemeFiles(target.ArchivePath, model.Theme(), comments);
  } catch (const EInOutError& e) {
    error = e.what();
    return false;
  }
  model.MarkSaved();
  target.SourcePath = target.ArchivePath;
  target.AskBeforeReplacing = false;
  return true;
}

}  // namespace tabi
