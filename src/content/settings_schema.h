// The settings schema: one row a key of block.ini, saying where it is kept,
// its default, its range and step, and who else takes it (the demos, the
// start-up clamps, Restore Defaults). Reading, writing, clamping, demos and
// the options screen's steps all go through these rows; a new setting is a
// field of TSettings and a row here.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "content/settings.h"

namespace tabi {

// The field a row stands for: a number, a switch or a text.
struct TSettingField {
  std::int32_t TSettings::*Number = nullptr;
  bool TSettings::*Switch = nullptr;
  std::string TSettings::*Text = nullptr;
  constexpr TSettingField(std::int32_t TSettings::*f) : Number(f) {}
  constexpr TSettingField(bool TSettings::*f) : Switch(f) {}
  constexpr TSettingField(std::string TSettings::*f) : Text(f) {}
  constexpr bool operator==(const TSettingField&) const = default;
};

// A default: a number (a switch's is 0 or 1) or a text.
struct TSettingDefault {
  std::int32_t Number = 0;
  const char* Text = "";
  constexpr TSettingDefault(std::int32_t n) : Number(n) {}
  constexpr TSettingDefault(bool b) : Number(b ? 1 : 0) {}
  constexpr TSettingDefault(const char* t) : Text(t) {}
};

namespace setting {
enum TFlag : std::uint16_t {
  // Read, but not written with the others: the player's own keys, and the
  // name entry's (SaveNameEntry writes those).
  Unwritten = 1 << 0,
  FirstOpening = 1 << 1,  // read at the first opening, before the display is set up
  // The Custom quality's own: read for Quality 3 or more, written for
  // Quality 3, derived from the quality otherwise.
  Custom = 1 << 2,
  WindowSize = 1 << 3,  // both halves positive or neither; written once the player sized the window
  StartClamp = 1 << 4,  // brought into its range at start-up; others are clamped where they index a table
  Demo = 1 << 5,        // a demo carries it: it shapes play
  Restore = 1 << 6,     // its page's Restore Defaults sets it
  // A directory of the game directory: its default is relative to it (the
  // first part names the folder a moved game finds it in), and block.ini
  // keeps it relative.
  GameDirectory = 1 << 7,
  Reversed = 1 << 8,  // the options page shows it the other way round: a step goes down
};
}  // namespace setting

struct TSettingKey {
  const char* Section;
  const char* Key;
  TSettingField Field;
  TSettingDefault Default;
  std::uint16_t Flags = 0;
  std::int32_t Lo = 0, Hi = 0;  // the range, where Lo < Hi
  std::int32_t Step = 0;        // the options screen's step through the range
  constexpr bool Has(setting::TFlag flag) const { return (Flags & flag) != 0; }
  constexpr bool Ranged() const { return Lo < Hi; }
};

namespace setting {
// In block.ini's writing order: keys the game adds to a file go in this
// order, and sections after the last one there.
inline constexpr TSettingKey Schema[] = {
    // clang-format off
    // section, key, field, default, flags, range, step
    {"Control", "Slider",            &TSettings::Slider,              50, StartClamp | Demo | Restore, 5, 300, 5},
    {"Control", "BallSpeed",         &TSettings::BallSpeed,           200, StartClamp | Demo | Restore, 50, 350, 5},
    {"Control", "Friction",          &TSettings::Friction,            75, StartClamp | Demo | Restore | Reversed, 5, 95, 5},
    {"Control", "RefrectionType",    &TSettings::RefrectionType,      true, Demo | Restore},
    {"Control", "Keyboard",          &TSettings::Keyboard,            false, Demo},
    {"Control", "PointerSpeed",      &TSettings::PointerSpeed,        100, Unwritten | StartClamp | Demo, 25, 400},
    {"Graphic", "Quality",           &TSettings::Quality,             2, Demo | Restore, 0, 3, 1},
    {"Graphic", "VisualEffect",      &TSettings::VisualEffect,        true, Custom | Demo | Restore},
    {"Graphic", "Shadow",            &TSettings::Shadow,              true, Custom | Demo | Restore},
    {"Graphic", "AfterBroken",       &TSettings::AfterBroken,         3, Custom | Demo | Restore, 0, 3, 1},
    {"Graphic", "DrawNum",           &TSettings::DrawNum,             15, Custom | Demo | Restore, -1, 191, 1},
    {"Graphic", "BackWall",          &TSettings::BackWall,            2, Demo | Restore, 0, 19, 1},
    {"Graphic", "WallDir",           &TSettings::WallDir,             "wall/2424v03", GameDirectory | Restore},
    {"Graphic", "Wall",              &TSettings::Wall,                0, Restore},
    {"Graphic", "Stretch",           &TSettings::Stretch,             true, Restore},
    {"Graphic", "CreateVideoMemory", &TSettings::CreateVideoMemory,   false, FirstOpening | Restore},
    {"Graphic", "WindowMode",        &TSettings::WindowMode,          false},
    {"Graphic", "VGA",               &TSettings::VGA,                 0, FirstOpening | Restore, 0, 3, 1},
    {"Graphic", "ScanLine",          &TSettings::ScanLine,            false},
    {"Graphic", "WindowWidth",       &TSettings::WindowWidth,         0, WindowSize},
    {"Graphic", "WindowHeight",      &TSettings::WindowHeight,        0, WindowSize},
    {"Graphic", "IntegerScale",      &TSettings::IntegerScale,        false, Unwritten},
    {"Audio",   "EnableSE",          &TSettings::EnableSE,            true, Restore},
    {"Audio",   "Channel",           &TSettings::Channel,             8, Unwritten | Restore, 1, 8},
    {"Audio",   "Volume",            &TSettings::Volume,              5, Restore, 1, 5, 1},
    {"Audio",   "Pan",               &TSettings::Pan,                 2, Restore, 0, 5, 1},
    {"Audio",   "Priority",          &TSettings::Priority,            true, Unwritten | Restore},
    {"Audio",   "BGM",               &TSettings::BGM,                 0, Demo | Restore, 0, 18, 1},
    {"Audio",   "MIDIDir",           &TSettings::MIDIDir,             "midi/2424v03", GameDirectory | Restore},
    {"Audio",   "MIDI",              &TSettings::MIDI,                0, Restore},
    {"Audio",   "SEFormat",          &TSettings::SEFormat,            0, Restore, 0, 6, 1},
    {"Audio",   "MusicVolume",       &TSettings::MusicVolume,         100, StartClamp | Restore, 0, 100, 10},
    {"Other",   "ShowFPS",           &TSettings::ShowFPS,             false, Restore},
    {"Other",   "Red",               &TSettings::Red,                 0, Restore, 0, 255, 8},
    {"Other",   "Green",             &TSettings::Green,               0, Restore, 0, 255, 8},
    {"Other",   "Blue",              &TSettings::Blue,                0, Restore, 0, 255, 8},
    {"Other",   "ChipHelp",          &TSettings::ChipHelp,            true, Demo | Restore},
    {"Other",   "Assist",            &TSettings::Assist,              true, Demo | Restore},
    {"Other",   "CursorColor",       &TSettings::CursorColor,         0, Restore, 0, 2, 1},
    {"Other",   "FrameRoop",         &TSettings::FrameRoop,           16, StartClamp | Demo | Restore, 8, 16},
    {"Other",   "ShowTime",          &TSettings::ShowTime,            false},
    {"Other",   "Language",          &TSettings::Language,            ""},
    {"Other",   "ChipFont",          &TSettings::ChipFont,            "Terminal", Unwritten},
    {"SSTP",    "DirectSSTP",        &TSettings::DirectSSTP,          true},
    {"SSTP",    "Port",              &TSettings::Port,                9801},
    {"Game",    "NameEntry",         &TSettings::NameEntry,           "ABCDEFGH", Unwritten | Demo},
    {"Game",    "Check",             &TSettings::Check,               0, Unwritten | Demo},
    // clang-format on
};
}  // namespace setting

inline constexpr auto& SettingsSchema = setting::Schema;

// The row of a field; a field without one does not compile where it is
// asked for in a constant expression.
constexpr const TSettingKey& SettingOf(TSettingField field) {
  for (const TSettingKey& row : SettingsSchema)
    if (row.Field == field) return row;
  throw std::logic_error("a field of TSettings without a row in SettingsSchema");
}

// The row of a field, found while compiling.
template <auto Field>
inline constexpr const TSettingKey& SettingRow = SettingOf(TSettingField(Field));

// The row's value, in text as block.ini and the demos hold it (a switch as 0 or 1).
std::string SettingText(const TSettings& settings, const TSettingKey& row);
// The row's default; a game directory's is under appDir.
void SetDefault(TSettings& settings, const TSettingKey& row, const std::string& appDir);
// A number brought into the row's range.
std::int32_t ClampedSetting(const TSettings& settings, const TSettingKey& row);
// The directory a game-directory row lives in ("wall", "midi").
std::string GameDirectoryKind(const TSettingKey& row);

}  // namespace tabi
