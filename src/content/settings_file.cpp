// block.ini: reading and writing Settings in their orders, derived values,
// start-up clamps, default sets of the options screen, table index ranges.
#include "content/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "content/settings_schema.h"
#include "core/failure.h"
#include "core/file_path.h"
#include "core/sjis.h"
#include "platform/text_encoding.h"

namespace tabi {
namespace {

// A row from the file; without the key (or with a value that is not one) the
// row's default, or for a game directory what it holds.
void ReadSetting(const TIniFile& ini, const TSettingKey& row, TSettings& s) {
  const TSettingField& f = row.Field;
  if (f.Number) s.*f.Number = ini.ReadInteger(row.Section, row.Key, row.Default.Number);
  if (f.Switch) s.*f.Switch = ini.ReadBool(row.Section, row.Key, row.Default.Number != 0);
  if (f.Text && row.Has(setting::GameDirectory)) {
    // A folder is a path, kept in the file as a stored field (Shift_JIS on
    // Windows); without the key the path stays as it is, unconverted.
    const std::string absent(1, '\0');
    const std::string stored = ini.ReadString(row.Section, row.Key, absent);
    if (stored != absent) s.*f.Text = platform::PathFromStoredField(stored);
  } else if (f.Text) {
    s.*f.Text = ini.ReadString(row.Section, row.Key, row.Default.Text);
  }
}

void WriteSetting(TIniFile& ini, const TSettingKey& row, const TSettings& s) {
  const TSettingField& f = row.Field;
  if (f.Number) ini.WriteInteger(row.Section, row.Key, s.*f.Number);
  if (f.Switch) ini.WriteBool(row.Section, row.Key, s.*f.Switch);
  if (f.Text && row.Has(setting::GameDirectory))
    ini.WriteString(row.Section, row.Key, platform::StoredFieldFromPath(s.*f.Text));
  else if (f.Text)
    ini.WriteString(row.Section, row.Key, s.*f.Text);
}

void ReadCustomGraphic(const TIniFile& ini, TSettings& s) {
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::Custom)) ReadSetting(ini, row, s);
}

// Whether WriteSettingsTo writes the row for these settings.
bool Written(const TSettingKey& row, const TSettings& s) {
  if (row.Has(setting::Unwritten)) return false;
  if (row.Has(setting::Custom)) return s.Quality == 3;
  // Only once the player has sized the window: a size the game picked follows the desktop.
  if (row.Has(setting::WindowSize)) return s.WindowWidth > 0 && s.WindowHeight > 0;
  return true;
}

}  // namespace

std::string SettingsFilePath(const std::string& appDir) { return appDir + "block.ini"; }
std::string DefaultWallDir(const std::string& appDir) { return appDir + SettingRow<&TSettings::WallDir>.Default.Text; }
std::string DefaultMIDIDir(const std::string& appDir) { return appDir + SettingRow<&TSettings::MIDIDir>.Default.Text; }

TSettings DefaultSettings(const std::string& appDir) {
  TSettings s;
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::GameDirectory)) SetDefault(s, row, appDir);
  return s;
}

void ReadSettingsFirst(const TIniFile& ini, TSettings& s, bool has320x240) {
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::FirstOpening)) ReadSetting(ini, row, s);
  if (!has320x240) s.VGA = 1;
}

void ReadSettingsSecond(const TIniFile& ini, TSettings& s) {
  for (const TSettingKey& row : SettingsSchema)
    if (!row.Has(setting::FirstOpening) && !row.Has(setting::Custom)) ReadSetting(ini, row, s);
  // The player's window size, or 0 x 0 (the game picks) unless both are positive.
  if (s.WindowWidth <= 0 || s.WindowHeight <= 0) s.WindowWidth = s.WindowHeight = 0;
  if (s.Quality >= 3) {
    ReadCustomGraphic(ini, s);
  } else {
    DeriveQuality(s);
  }
  s.NameEntry = EightByteName(s.NameEntry);
}

namespace {

// A test on the text alone, so a drive path such as "C:\music" counts as absolute on systems
// without drive letters too and is not joined to the game directory.
bool IsAbsolutePath(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(FilePath(path), ec);
}

}  // namespace

// With appDir "/games/tabi/", "/games/tabi/wall/night" is stored as "wall/night". The match is
// byte for byte, so another spelling of the same place stays absolute. A dir equal to appDir is
// also kept whole, since cutting it would leave an empty string.
std::string StoredDirectory(const std::string& appDir, const std::string& dir) {
  if (!appDir.empty() && dir.size() > appDir.size() && dir.compare(0, appDir.size(), appDir) == 0)
    return dir.substr(appDir.size());
  return dir;
}

std::string LoadedDirectory(const std::string& appDir, const std::string& stored, const std::string& kind) {
  if (stored.empty()) return stored;
  if (!IsAbsolutePath(stored)) return appDir + stored;
  if (IsDirectory(stored)) return stored;
  // An absolute path into a game directory that has moved since: the same
  // kind/name inside this one, when it is there.
  const std::filesystem::path path = FilePath(stored);
  const std::string name = PathString(path.filename());
  if (path.parent_path().filename() == kind && !name.empty() && IsDirectory(appDir + kind + "/" + name))
    return appDir + kind + "/" + name;
  return stored;
}

namespace {

// The settings file as it stands. A player's own file that cannot be read
// throws; a shipped one only gives its defaults (nothing of the player's is in it).
TIniFile LoadSettingsIni(const TGameDirs& dirs) {
  const std::string path = SettingsSourcePath(dirs);
  try {
    return TIniFile::LoadStrict(path);
  } catch (const EInOutError& e) {
    // Comparing paths tells whose file failed. The rethrow reaches ReadSettings, which reports it
    // in its result, and LoadForUpdate, which then gives up the save.
    if (path == SettingsFilePath(dirs.Config)) throw;
    std::cerr << "tabiwaru: " << e.what() << "; the game starts from its own defaults\n";
    return TIniFile();
  }
}

}  // namespace

TSettingsRead ReadSettings(const TGameDirs& dirs, TSettings& s, bool has320x240) {
  const std::string& appDir = dirs.Game;
  TSettingsRead outcome;
  TIniFile ini;
  try {
    ini = LoadSettingsIni(dirs);
  } catch (const EInOutError& e) {
    outcome = TSettingsRead{true, e.what()};
  }
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::GameDirectory) && (s.*row.Field.Text).empty()) SetDefault(s, row, appDir);
  ReadSettingsFirst(ini, s, has320x240);
  ReadSettingsSecond(ini, s);
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::GameDirectory))
      s.*row.Field.Text = LoadedDirectory(appDir, s.*row.Field.Text, GameDirectoryKind(row));
  return outcome;
}

// Quality is neither checked nor changed, so the caller sets it to the custom level itself.
void ReadCustomGraphicFile(const TGameDirs& dirs, TSettings& s) {
  ReadCustomGraphic(TIniFile::Load(SettingsSourcePath(dirs)), s);
}

void DeriveQuality(TSettings& s) {
  // Levels 1 and 2 differ only in VisualEffect; level 0 turns everything off.
  switch (s.Quality) {
    case 0: s.VisualEffect = false, s.Shadow = false, s.AfterBroken = 0, s.DrawNum = 0; break;
    case 1: s.VisualEffect = false, s.Shadow = true, s.AfterBroken = 3, s.DrawNum = 15; break;
    case 2: s.VisualEffect = true, s.Shadow = true, s.AfterBroken = 3, s.DrawNum = 15; break;
    default:
      // A negative Quality reads nothing either; it keeps what it held.
      break;
  }
}

void ClampSettings(TSettings& s) {
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::StartClamp)) s.*row.Field.Number = ClampedSetting(s, row);
}

namespace {

// The index of the theme whose directory of that kind the stored folder names:
// the same path, or, where the stored field cannot spell it (a theme named in
// a script Shift_JIS lacks, on Windows), the same stored field; the folder
// then becomes the theme's own. -1 when none does.
std::int32_t ThemeOfDirectory(const TThemeCatalogue& catalogue, const char* kind, std::string& dir) {
  const auto path = [&](const TThemeInfo& entry) { return entry.Dir + kind + ThemeBaseName(entry.FileName); };
  std::int32_t found = -1;
  for (std::size_t i = 0; i < catalogue.Entries.size(); ++i)
    if (path(catalogue.Entries[i]) == dir) found = static_cast<std::int32_t>(i);
  if (found != -1) return found;
  const std::string stored = platform::StoredFieldFromPath(dir);
  for (std::size_t i = 0; i < catalogue.Entries.size(); ++i) {
    const std::string own = path(catalogue.Entries[i]);
    if (platform::StoredFieldFromPath(own) != stored) continue;
    dir = own;
    return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace

void RederiveDirectoryIndexes(TSettings& s, const TThemeCatalogue& catalogue) {
  if (s.MIDI != -1)
    if (const std::int32_t i = ThemeOfDirectory(catalogue, "midi/", s.MIDIDir); i != -1) s.MIDI = i;
  if (s.Wall != -1)
    if (const std::int32_t i = ThemeOfDirectory(catalogue, "wall/", s.WallDir); i != -1) s.Wall = i;
}

void WriteSettingsTo(TIniFile& ini, const TSettings& s) {
  for (const TSettingKey& row : SettingsSchema)
    if (Written(row, s)) WriteSetting(ini, row, s);
}

namespace {

// A file without the owner's write permission: the rename would replace it
// all the same, so it is asked first.
bool ReadOnly(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(FilePath(path), ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

void ReportUnsaved(const std::string& why) { ReportFailure(TFailure::SettingsNotSaved, why); }

// The file as it stands, so that keys the game does not write stay; nothing
// when it is there but unreadable: replacing it would lose them.
std::optional<TIniFile> LoadForUpdate(const TGameDirs& dirs) {
  try {
    // An unreadable shipped file arrives here as an empty ini and the save continues; only the
    // player's own file stops it.
    return LoadSettingsIni(dirs);
  } catch (const EInOutError& e) {
    ReportUnsaved(e.what());
    return std::nullopt;
  }
}

bool ReplaceIni(const TGameDirs& dirs, const TIniFile& ini) {
  if (!dirs.WritesFiles) return false;  // a watched demo: the file stays as it is
  const std::string path = SettingsFilePath(dirs.Config);
  if (!dirs.Portable()) {
    std::error_code ec;
    std::filesystem::create_directories(FilePath(dirs.Config), ec);  // a failure shows as the write's own
  }
  if (ReadOnly(path)) {
    ReportUnsaved(path + " is read-only");
    return false;
  }
  std::string error;
  if (WriteFileAtomic(path, ini.Serialize(), error)) return true;
  ReportUnsaved(error);
  return false;
}

}  // namespace

bool WriteSettings(const TGameDirs& dirs, const TSettings& s) {
  auto ini = LoadForUpdate(dirs);
  if (!ini) return false;
  TSettings stored = s;
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::GameDirectory)) stored.*row.Field.Text = StoredDirectory(dirs.Game, s.*row.Field.Text);
  WriteSettingsTo(*ini, stored);
  return ReplaceIni(dirs, *ini);
}

bool SaveNameEntry(const TGameDirs& dirs, TSettings& s) {
  // Counted first: a file gone bad since the start must not keep the reverse stages shut.
  const bool counts = s.Check < CheckOpensReverse;
  if (counts) ++s.Check;
  auto ini = LoadForUpdate(dirs);
  if (!ini) return false;
  WriteSetting(*ini, SettingRow<&TSettings::NameEntry>, s);
  if (counts) WriteSetting(*ini, SettingRow<&TSettings::Check>, s);
  return ReplaceIni(dirs, *ini);
}

namespace {

// Every row of the section that its page restores.
void RestoreSection(TSettings& s, const std::string& section, const std::string& appDir) {
  for (const TSettingKey& row : SettingsSchema)
    if (row.Has(setting::Restore) && row.Section == section) SetDefault(s, row, appDir);
}

}  // namespace

void RestoreControlDefaults(TSettings& s) { RestoreSection(s, "Control", ""); }

void RestoreGraphicDefaults(TSettings& s, const std::string& appDir, bool has320x240) {
  RestoreSection(s, "Graphic", appDir);
  s.CreateVideoMemory = true;  // this page's default differs from a file without the key
  if (!has320x240) s.VGA = 1;
}

void RestoreSoundDefaults(TSettings& s, const std::string& appDir) { RestoreSection(s, "Audio", appDir); }

void RestoreOtherDefaults(TSettings& s) { RestoreSection(s, "Other", ""); }

std::int32_t ClampedVGA(const TSettings& s) { return ClampedSetting(s, SettingRow<&TSettings::VGA>); }
std::int32_t ClampedDrawNum(const TSettings& s) { return ClampedSetting(s, SettingRow<&TSettings::DrawNum>); }
std::int32_t ClampedChannel(const TSettings& s) { return ClampedSetting(s, SettingRow<&TSettings::Channel>); }
std::int32_t ClampedCursorColor(const TSettings& s) { return ClampedSetting(s, SettingRow<&TSettings::CursorColor>); }

std::string EightByteName(const std::string& name) {
  // If a double-byte character would straddle bytes 8 and 9, the cut leaves 7 bytes and the resize
  // adds one space.
  std::string out = CutShiftJis(name, 8);
  out.resize(8, ' ');
  return out;
}

}  // namespace tabi
