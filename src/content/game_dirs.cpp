// TGameDirs: where the game reads its data and where it keeps the player's own
// files, decided once at start-up.
#include "content/game_dirs.h"

#include <filesystem>

#include "platform/file_io.h"
#include "core/file_path.h"

namespace tabi {

namespace {

std::string WithSlash(const std::string& dir) { return dir.empty() || dir.back() == '/' ? dir : dir + "/"; }

// Anything at path, a file that cannot be read included: that one is still
// the player's and must not be passed over for the shipped one.
bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(FilePath(path), ec).type() != std::filesystem::file_type::not_found && !ec;
}

}  // namespace

std::vector<std::string> TGameDirs::ThemeDirs() const {
  if (UserData == Game || UserData.empty()) return {Game};
  return {Game, UserData};
}

TGameDirs PortableGameDirs(const std::string& gameDir) {
  const std::string dir = WithSlash(gameDir);
  return TGameDirs{dir, dir, dir};
}

TGameDirs DecideGameDirs(const std::string& gameDir, bool gameDirWritable, const platform::TUserFolders& user) {
  if (gameDirWritable || user.Config.empty() || user.Data.empty()) return PortableGameDirs(gameDir);
  return TGameDirs{WithSlash(gameDir), WithSlash(user.Config), WithSlash(user.Data)};
}

TGameDirs FindGameDirs(const std::string& gameDir) {
  const bool installed = FileExists(WithSlash(gameDir) + InstalledMarker);
  return DecideGameDirs(gameDir, !installed && CanWriteInDirectory(gameDir), platform::UserFolders());
}

std::string SettingsSourcePath(const TGameDirs& dirs) {
  const std::string own = dirs.Config + "block.ini";
  if (dirs.Config == dirs.Game || PathExists(own)) return own;
  return dirs.Game + "block.ini";
}

std::string SakuraIniPath(const TGameDirs& dirs) {
  const std::string own = dirs.Config + "sakura.ini";
  if (dirs.Config == dirs.Game || PathExists(own)) return own;
  return dirs.Game + "sakura.ini";
}

}  // namespace tabi
