// block.ini: reading and writing Settings in their orders, derived values,
// start-up clamps, default sets of the options screen, table index ranges.
#pragma once

#include <string>

#include "content/catalogue.h"
#include "content/game_dirs.h"
#include "content/ini_file.h"
#include "content/settings.h"

namespace tabi {

constexpr std::int32_t CheckOpensReverse = 25;

// dir + "block.ini" (the player's settings are in TGameDirs::Config).
std::string SettingsFilePath(const std::string& dir);
std::string DefaultWallDir(const std::string& appDir);  // appDir + "wall/2424v03"
std::string DefaultMIDIDir(const std::string& appDir);  // appDir + "midi/2424v03"

// WallDir and MIDIDir as block.ini keeps them: relative to the game directory
// when they lie inside it, so that a moved game directory keeps its pictures
// and music. Reading takes both forms; an absolute path into a game directory
// that has since moved finds the same kind ("wall", "midi") and name here.
std::string StoredDirectory(const std::string& appDir, const std::string& dir);
std::string LoadedDirectory(const std::string& appDir, const std::string& stored, const std::string& kind);

// Every default, the directories on appDir.
TSettings DefaultSettings(const std::string& appDir);

// First opening: CreateVideoMemory, then VGA when the 320x240 mode exists,
// else VGA 1 without reading it.
void ReadSettingsFirst(const TIniFile& ini, TSettings& settings, bool has320x240);
// Second opening: every other key in the reading order, the four custom
// graphic keys only for Quality 3 or more (else derived); NameEntry made 8
// bytes long. Our own keys too: WindowWidth and WindowHeight (both 0 unless
// both are positive) and IntegerScale.
void ReadSettingsSecond(const TIniFile& ini, TSettings& settings);
// What reading block.ini found.
struct TSettingsRead {
  bool Unreadable = false;  // the file is there but could not be read
  std::string Problem;      // why, naming the file
};
// Both openings on the player's block.ini, or the shipped one while the
// player has none (SettingsSourcePath); a missing file gives the defaults
// (empty WallDir and MIDIDir default to the directories in the game directory
// first). A player's file that is there but cannot be read gives the defaults
// too, and must not be written in this run: it still holds the player's own
// values. A shipped file that cannot be read only says so on standard error.
TSettingsRead ReadSettings(const TGameDirs& dirs, TSettings& settings, bool has320x240);

// The four custom graphic keys read again from the same block.ini (the
// options screen's Custom quality); defaults for those the file lacks.
void ReadCustomGraphicFile(const TGameDirs& dirs, TSettings& settings);

// The graphic values Quality 0..2 stand for; Quality 3 and above change nothing.
void DeriveQuality(TSettings& settings);
// Start-up clamps: the schema's StartClamp rows (Slider, BallSpeed,
// Friction, FrameRoop) into their ranges. Nothing else is limited.
void ClampSettings(TSettings& settings);
// MIDI and Wall from the catalogue entry whose directory (its Dir + "midi/"
// or "wall/" + base name) equals MIDIDir or WallDir exactly (the last such
// entry), or else whose stored field is the same (on Windows a name Shift_JIS
// cannot spell comes back from block.ini with '?': the directory becomes the
// entry's again); -1 ("Sync Theme") and unmatched indexes stay.
void RederiveDirectoryIndexes(TSettings& settings, const TThemeCatalogue& catalogue);

// Writes the keys of the writing order into ini (other keys stay), and the
// window's size once the player has given it one. IntegerScale is the
// player's to write, as Channel and Priority are.
void WriteSettingsTo(TIniFile& ini, const TSettings& settings);
// Reads the existing file (the shipped one while the player has none), writes
// the keys, and replaces the player's file in Config atomically, creating
// Config when it is a per-user folder. False, with a line on standard error,
// when it cannot be written, or when the player's file cannot be read or the
// player made it read-only (it is then left as it is).
bool WriteSettings(const TGameDirs& dirs, const TSettings& settings);
// After a completed name entry: while Check is below 25, counts it up (in
// memory even when the file cannot be written), and writes NameEntry and
// Check. Fails like WriteSettings.
bool SaveNameEntry(const TGameDirs& dirs, TSettings& settings);

// The options screen's "Restore Defaults", page by page.
void RestoreControlDefaults(TSettings& settings);
void RestoreGraphicDefaults(TSettings& settings, const std::string& appDir, bool has320x240);
void RestoreSoundDefaults(TSettings& settings, const std::string& appDir);
void RestoreOtherDefaults(TSettings& settings);

// Hand-edited values that index a fixed table, brought into their rows'
// ranges for use.
std::int32_t ClampedVGA(const TSettings& settings);
std::int32_t ClampedDrawNum(const TSettings& settings);
std::int32_t ClampedChannel(const TSettings& settings);
std::int32_t ClampedCursorColor(const TSettings& settings);

// A name of exactly 8 bytes: cut (never inside a double-byte character) or
// padded with spaces.
std::string EightByteName(const std::string& name);

}  // namespace tabi
