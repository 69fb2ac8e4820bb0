// block.ini: reading and writing Settings in their orders, derived values,
// start-up clamps, default sets of the options screen, table index ranges.
#include "content/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "core/sjis.h"

namespace tabi {
namespace {

void ReadCustomGraphic(const TIniFile& ini, TSettings& s) {
  s.VisualEffect = ini.ReadBool("Graphic", "VisualEffect", true);
  s.Shadow = ini.ReadBool("Graphic", "Shadow", true);
  s.AfterBroken = ini.ReadInteger("Graphic", "AfterBroken", 3);
  s.DrawNum = ini.ReadInteger("Graphic", "DrawNum", 15);
}

// The player's window size, or 0 x 0 (the game picks) unless both are positive.
void ReadWindowSize(const TIniFile& ini, TSettings& s) {
  s.WindowWidth = ini.ReadInteger("Graphic", "WindowWidth", 0);
  s.WindowHeight = ini.ReadInteger("Graphic", "WindowHeight", 0);
  if (s.WindowWidth <= 0 || s.WindowHeight <= 0) s.WindowWidth = s.WindowHeight = 0;
}

}  // namespace

std::string SettingsFilePath(const std::string& appDir) { return appDir + "block.ini"; }
std::string DefaultWallDir(const std::string& appDir) { return appDir + "wall/2424v03"; }
std::string DefaultMIDIDir(const std::string& appDir) { return appDir + "midi/2424v03"; }

TSettings DefaultSettings(const std::string& appDir) {
  TSettings s;
  s.WallDir = DefaultWallDir(appDir);
  s.MIDIDir = DefaultMIDIDir(appDir);
  return s;
}

void ReadSettingsFirst(const TIniFile& ini, TSettings& s, bool has320x240) {
  s.CreateVideoMemory = ini.ReadBool("Graphic", "CreateVideoMemory", false);
  s.VGA = has320x240 ? ini.ReadInteger("Graphic", "VGA", 0) : 1;
}

void ReadSettingsSecond(const TIniFile& ini, TSettings& s) {
  const TSettings d;
  s.Slider = ini.ReadInteger("Control", "Slider", d.Slider);
  s.BallSpeed = ini.ReadInteger("Control", "BallSpeed", d.BallSpeed);
  s.Friction = ini.ReadInteger("Control", "Friction", d.Friction);
  s.RefrectionType = ini.ReadBool("Control", "RefrectionType", d.RefrectionType);
  s.Keyboard = ini.ReadBool("Control", "Keyboard", d.Keyboard);
  s.WindowMode = ini.ReadBool("Graphic", "WindowMode", d.WindowMode);
  s.Quality = ini.ReadInteger("Graphic", "Quality", d.Quality);
  s.WallDir = ini.ReadString("Graphic", "WallDir", s.WallDir);
  s.Wall = ini.ReadInteger("Graphic", "Wall", d.Wall);
  s.BackWall = ini.ReadInteger("Graphic", "BackWall", d.BackWall);
  s.Stretch = ini.ReadBool("Graphic", "Stretch", d.Stretch);
  s.ScanLine = ini.ReadBool("Graphic", "ScanLine", d.ScanLine);
  ReadWindowSize(ini, s);
  s.IntegerScale = ini.ReadBool("Graphic", "IntegerScale", d.IntegerScale);
  if (s.Quality >= 3) {
    ReadCustomGraphic(ini, s);
  } else {
    DeriveQuality(s);
  }
  s.EnableSE = ini.ReadBool("Audio", "EnableSE", d.EnableSE);
  s.Channel = ini.ReadInteger("Audio", "Channel", d.Channel);
  s.Volume = ini.ReadInteger("Audio", "Volume", d.Volume);
  s.Pan = ini.ReadInteger("Audio", "Pan", d.Pan);
  s.Priority = ini.ReadBool("Audio", "Priority", d.Priority);
  s.BGM = ini.ReadInteger("Audio", "BGM", d.BGM);
  s.MIDIDir = ini.ReadString("Audio", "MIDIDir", s.MIDIDir);
  s.MIDI = ini.ReadInteger("Audio", "MIDI", d.MIDI);
  s.SEFormat = ini.ReadInteger("Audio", "SEFormat", d.SEFormat);
  s.FrameRoop = ini.ReadInteger("Other", "FrameRoop", d.FrameRoop);
  s.Red = ini.ReadInteger("Other", "Red", d.Red);
  s.Green = ini.ReadInteger("Other", "Green", d.Green);
  s.Blue = ini.ReadInteger("Other", "Blue", d.Blue);
  s.ChipHelp = ini.ReadBool("Other", "ChipHelp", d.ChipHelp);
  s.Assist = ini.ReadBool("Other", "Assist", d.Assist);
  s.ShowTime = ini.ReadBool("Other", "ShowTime", d.ShowTime);
  s.ChipFont = ini.ReadString("Other", "ChipFont", d.ChipFont);
  s.ShowFPS = ini.ReadBool("Other", "ShowFPS", d.ShowFPS);
  s.CursorColor = ini.ReadInteger("Other", "CursorColor", d.CursorColor);
  s.DirectSSTP = ini.ReadBool("SSTP", "DirectSSTP", d.DirectSSTP);
  s.Port = ini.ReadInteger("SSTP", "Port", d.Port);
  s.NameEntry = EightByteName(ini.ReadString("Game", "NameEntry", d.NameEntry));
  s.Check = ini.ReadInteger("Game", "Check", d.Check);
}

namespace {

bool IsAbsolutePath(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() >= 2 && path[1] == ':');
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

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
  const std::filesystem::path path(stored);
  const std::string name = path.filename().string();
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
  if (s.WallDir.empty()) s.WallDir = DefaultWallDir(appDir);
  if (s.MIDIDir.empty()) s.MIDIDir = DefaultMIDIDir(appDir);
  ReadSettingsFirst(ini, s, has320x240);
  ReadSettingsSecond(ini, s);
  s.WallDir = LoadedDirectory(appDir, s.WallDir, "wall");
  s.MIDIDir = LoadedDirectory(appDir, s.MIDIDir, "midi");
  return outcome;
}

void ReadCustomGraphicFile(const TGameDirs& dirs, TSettings& s) {
  ReadCustomGraphic(TIniFile::Load(SettingsSourcePath(dirs)), s);
}

void DeriveQuality(TSettings& s) {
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
  s.Slider = std::clamp(s.Slider, 5, 300);
  s.BallSpeed = std::clamp(s.BallSpeed, 50, 350);
  s.Friction = std::clamp(s.Friction, 5, 95);
  s.FrameRoop = std::clamp(s.FrameRoop, 8, 16);
}

void RederiveDirectoryIndexes(TSettings& s, const TThemeCatalogue& catalogue) {
  for (std::size_t i = 0; i < catalogue.Entries.size(); ++i) {
    const TThemeInfo& entry = catalogue.Entries[i];
    const std::string base = ThemeBaseName(entry.FileName);
    const auto index = static_cast<std::int32_t>(i);
    if (s.MIDI != -1 && entry.Dir + "midi/" + base == s.MIDIDir) s.MIDI = index;
    if (s.Wall != -1 && entry.Dir + "wall/" + base == s.WallDir) s.Wall = index;
  }
}

void WriteSettingsTo(TIniFile& ini, const TSettings& s) {
  ini.WriteInteger("Control", "Slider", s.Slider);
  ini.WriteInteger("Control", "BallSpeed", s.BallSpeed);
  ini.WriteInteger("Control", "Friction", s.Friction);
  ini.WriteBool("Control", "RefrectionType", s.RefrectionType);
  ini.WriteBool("Control", "Keyboard", s.Keyboard);
  ini.WriteInteger("Graphic", "Quality", s.Quality);
  if (s.Quality == 3) {
    ini.WriteBool("Graphic", "VisualEffect", s.VisualEffect);
    ini.WriteBool("Graphic", "Shadow", s.Shadow);
    ini.WriteInteger("Graphic", "AfterBroken", s.AfterBroken);
    ini.WriteInteger("Graphic", "DrawNum", s.DrawNum);
  }
  ini.WriteInteger("Graphic", "BackWall", s.BackWall);
  ini.WriteString("Graphic", "WallDir", s.WallDir);
  ini.WriteInteger("Graphic", "Wall", s.Wall);
  ini.WriteBool("Graphic", "Stretch", s.Stretch);
  ini.WriteBool("Graphic", "CreateVideoMemory", s.CreateVideoMemory);
  ini.WriteBool("Graphic", "WindowMode", s.WindowMode);
  ini.WriteInteger("Graphic", "VGA", s.VGA);
  ini.WriteBool("Graphic", "ScanLine", s.ScanLine);
  // Only once the player has sized the window: a size the game picked follows the desktop.
  if (s.WindowWidth > 0 && s.WindowHeight > 0) {
    ini.WriteInteger("Graphic", "WindowWidth", s.WindowWidth);
    ini.WriteInteger("Graphic", "WindowHeight", s.WindowHeight);
  }
  ini.WriteBool("Audio", "EnableSE", s.EnableSE);
  ini.WriteInteger("Audio", "Volume", s.Volume);
  ini.WriteInteger("Audio", "Pan", s.Pan);
  ini.WriteInteger("Audio", "BGM", s.BGM);
  ini.WriteString("Audio", "MIDIDir", s.MIDIDir);
  ini.WriteInteger("Audio", "MIDI", s.MIDI);
  ini.WriteInteger("Audio", "SEFormat", s.SEFormat);
  ini.WriteBool("Other", "ShowFPS", s.ShowFPS);
  ini.WriteInteger("Other", "Red", s.Red);
  ini.WriteInteger("Other", "Green", s.Green);
  ini.WriteInteger("Other", "Blue", s.Blue);
  ini.WriteBool("Other", "ChipHelp", s.ChipHelp);
  ini.WriteBool("Other", "Assist", s.Assist);
  ini.WriteInteger("Other", "CursorColor", s.CursorColor);
  ini.WriteInteger("Other", "FrameRoop", s.FrameRoop);
  ini.WriteBool("Other", "ShowTime", s.ShowTime);
  ini.WriteBool("SSTP", "DirectSSTP", s.DirectSSTP);
  ini.WriteInteger("SSTP", "Port", s.Port);
}

namespace {

// A file without the owner's write permission: the rename would replace it
// all the same, so it is asked first.
bool ReadOnly(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

void ReportUnsaved(const std::string& why) {
  std::cerr << "tabiwaru: the settings could not be saved (" << why << ")\n";
}

// The file as it stands, so that keys the game does not write stay; nothing
// when it is there but unreadable: replacing it would lose them.
std::optional<TIniFile> LoadForUpdate(const TGameDirs& dirs) {
  try {
    return LoadSettingsIni(dirs);
  } catch (const EInOutError& e) {
    ReportUnsaved(e.what());
    return std::nullopt;
  }
}

bool ReplaceIni(const TGameDirs& dirs, const TIniFile& ini) {
  const std::string path = SettingsFilePath(dirs.Config);
  if (!dirs.Portable()) {
    std::error_code ec;
    std::filesystem::create_directories(dirs.Config, ec);  // a failure shows as the write's own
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
  stored.WallDir = StoredDirectory(dirs.Game, s.WallDir);
  stored.MIDIDir = StoredDirectory(dirs.Game, s.MIDIDir);
  WriteSettingsTo(*ini, stored);
  return ReplaceIni(dirs, *ini);
}

bool SaveNameEntry(const TGameDirs& dirs, TSettings& s) {
  // Counted first: a file gone bad since the start must not keep the reverse stages shut.
  const bool counts = s.Check < CheckOpensReverse;
  if (counts) ++s.Check;
  auto ini = LoadForUpdate(dirs);
  if (!ini) return false;
  ini->WriteString("Game", "NameEntry", s.NameEntry);
  if (counts) ini->WriteInteger("Game", "Check", s.Check);
  return ReplaceIni(dirs, *ini);
}

void RestoreControlDefaults(TSettings& s) {
  s.Slider = 50, s.BallSpeed = 200, s.Friction = 75, s.RefrectionType = true;
}

void RestoreGraphicDefaults(TSettings& s, const std::string& appDir, bool has320x240) {
  s.Quality = 2, s.VisualEffect = true, s.Shadow = true, s.AfterBroken = 3, s.DrawNum = 15;
  s.BackWall = 2, s.WallDir = DefaultWallDir(appDir), s.Wall = 0, s.Stretch = true;
  s.CreateVideoMemory = true;  // this page's default differs from a file without the key
  s.VGA = has320x240 ? 0 : 1;
}

void RestoreSoundDefaults(TSettings& s, const std::string& appDir) {
  s.EnableSE = true, s.Channel = 8, s.Volume = 5, s.Pan = 2, s.Priority = true, s.BGM = 0, s.SEFormat = 0;
  s.MIDI = 0, s.MIDIDir = DefaultMIDIDir(appDir);
}

void RestoreOtherDefaults(TSettings& s) {
  s.FrameRoop = 16, s.ShowFPS = false, s.Red = 0, s.Green = 0, s.Blue = 0, s.ChipHelp = true, s.Assist = true;
  s.CursorColor = 0;
}

std::int32_t ClampedVGA(const TSettings& s) { return std::clamp(s.VGA, 0, 3); }
std::int32_t ClampedDrawNum(const TSettings& s) { return std::clamp(s.DrawNum, -1, 191); }
std::int32_t ClampedChannel(const TSettings& s) { return std::clamp(s.Channel, 1, 8); }
std::int32_t ClampedCursorColor(const TSettings& s) { return std::clamp(s.CursorColor, 0, 2); }

std::string EightByteName(const std::string& name) {
  std::string out = CutShiftJis(name, 8);
  out.resize(8, ' ');
  return out;
}

}  // namespace tabi
