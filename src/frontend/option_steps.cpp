// The values of the options screen: how each one steps and wraps, and the
// text it shows.
#include "frontend/option_steps.h"

#include <array>

#include "content/settings_file.h"
#include "content/settings_schema.h"
#include "platform/text_encoding.h"

namespace tabi {

namespace {

// A name out of a fixed list, or "" for an index outside it.
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t i) {
  // The range test comes before the cast, since a negative index turned into size_t would become
  // huge. An index of 4 in a list of four names gives an empty text instead of a read past the
  // end.
  return i >= 0 && i < static_cast<std::int32_t>(N) ? names[static_cast<std::size_t>(i)] : "";
}

std::string EnableText(bool on) { return on ? "Enable" : "Disable"; }

// "Sync Theme", or the directory's last part followed by "/".
std::string DirectoryText(std::int32_t index, const std::string& dir) {
  if (index == -1) return "Sync Theme";
  const std::size_t slash = dir.find_last_of("/\\");
  // A path is the system's (UTF-8 on Windows); the screen draws Shift_JIS.
  return platform::Utf8ToShiftJis(slash == std::string::npos ? dir : dir.substr(slash + 1)) + "/";
}

std::string BackWallText(std::int32_t v) {
  if (v == 1) return "Tile";
  // The stored value is one ahead of the number shown, because 1 is taken by Tile: 2 reads No.1
  // and 17 reads No.16. Both 0 and values outside the list fall through to None.
  if (v >= 2 && v <= 17) return "No." + std::to_string(v - 1);
  if (v == 18) return "Sync Stage";
  if (v == 19) return "Random";
  return "None";
}

std::string BgmText(std::int32_t v) {
  if (v == 0) return "Disable";
  // Unlike the backwall, the stored value and the number shown agree here: 1 reads No.1 and 16
  // reads No.16.
  if (v >= 1 && v <= 16) return "No." + std::to_string(v);
  if (v == 17) return "Sync Stage";
  if (v == 18) return "Random Play";
  return "";
}

// index in -1..the catalogue's last entry; dir follows the entry chosen.
void StepDirectory(std::int32_t& index, std::string& dir, const char* folder, bool forward, const TOptionContext& c) {
  // With a last index of 2, forward presses run -1, 0, 1, 2 and then -1 again.
  index = WrapStep(index, 1, -1, c.Catalogue.LastIndex(), forward);
  // -1 stands for Sync Theme and has no catalogue entry, so it must not reach the indexing below.
  // dir keeps its old value, which does no harm to the display because DirectoryText ignores it
  // for -1.
  if (index == -1) return;
  const TThemeInfo& entry = c.Catalogue.Entries[static_cast<std::size_t>(index)];
  dir = entry.Dir + folder + ThemeBaseName(entry.FileName);
}

// The field each option changes, in the order of TOption.
struct TOptionField {
  TOption Option;
  TSettingField Field;
};
constexpr TOptionField OptionFields[] = {
    {TOption::Slider, &TSettings::Slider},
    {TOption::BallSpeed, &TSettings::BallSpeed},
    {TOption::RefrectionType, &TSettings::RefrectionType},
    {TOption::Friction, &TSettings::Friction},
    {TOption::Keyboard, &TSettings::Keyboard},
    {TOption::Quality, &TSettings::Quality},
    {TOption::BackWall, &TSettings::BackWall},
    {TOption::Wall, &TSettings::Wall},
    {TOption::Stretch, &TSettings::Stretch},
    {TOption::VisualEffect, &TSettings::VisualEffect},
    {TOption::Shadow, &TSettings::Shadow},
    {TOption::AfterBroken, &TSettings::AfterBroken},
    {TOption::DrawNum, &TSettings::DrawNum},
    {TOption::CreateVideoMemory, &TSettings::CreateVideoMemory},
    {TOption::VGA, &TSettings::VGA},
    {TOption::EnableSE, &TSettings::EnableSE},
    {TOption::Volume, &TSettings::Volume},
    {TOption::Pan, &TSettings::Pan},
    {TOption::BGM, &TSettings::BGM},
    {TOption::MIDI, &TSettings::MIDI},
    {TOption::SEFormat, &TSettings::SEFormat},
    {TOption::MusicVolume, &TSettings::MusicVolume},
    {TOption::ShowFPS, &TSettings::ShowFPS},
    {TOption::Red, &TSettings::Red},
    {TOption::Green, &TSettings::Green},
    {TOption::Blue, &TSettings::Blue},
    {TOption::ChipHelp, &TSettings::ChipHelp},
    {TOption::Assist, &TSettings::Assist},
    {TOption::CursorColor, &TSettings::CursorColor},
    {TOption::DirectSSTP, &TSettings::DirectSSTP},
    {TOption::Language, &TSettings::Language},
};

constexpr bool InOptionOrder() {
  for (std::size_t i = 0; i < std::size(OptionFields); ++i)
    if (static_cast<std::size_t>(OptionFields[i].Option) != i) return false;
  return std::size(OptionFields) == static_cast<std::size_t>(TOption::Language) + 1;
}
static_assert(InOptionOrder());

// Every option's row is a switch or has a range and a step (the directories
// step through the catalogue, the language through its names instead).
constexpr bool EveryOptionSteps() {
  for (const auto& [option, field] : OptionFields) {
    const TSettingKey& row = SettingOf(field);
    if (field != TSettingField(&TSettings::Wall) && field != TSettingField(&TSettings::MIDI) &&
        field != TSettingField(&TSettings::Language) && !field.Switch && !(row.Ranged() && row.Step > 0))
      return false;
  }
  return true;
}
static_assert(EveryOptionSteps());

// A switch turns over; a number steps through its row's range, the other way
// for a reversed one.
void StepSetting(TSettings& s, const TSettingKey& row, bool forward) {
  if (row.Field.Switch) {
    s.*row.Field.Switch = !(s.*row.Field.Switch);
    return;
  }
  const bool up = row.Has(setting::Reversed) ? !forward : forward;
  s.*row.Field.Number = WrapStep(s.*row.Field.Number, row.Step, row.Lo, row.Hi, up);
}

// The Language key's values in the order a press steps through them: the
// system's, then each language. Anything else the player wrote counts as the system's.
constexpr std::array<const char*, 3> LanguageKeys{"", "ja", "en"};

void StepLanguage(std::string& language, bool forward) {
  std::int32_t i = 0;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(LanguageKeys.size()); ++k)
    if (language == LanguageKeys[static_cast<std::size_t>(k)]) i = k;
  i = WrapStep(i, 1, 0, static_cast<std::int32_t>(LanguageKeys.size()) - 1, forward);
  language = LanguageKeys[static_cast<std::size_t>(i)];
}

std::string LanguageText(const std::string& language) {
  if (language == "ja") return "Japanese";
  if (language == "en") return "English";
  return "System";
}

void StepQuality(TSettings& s, bool forward, const TOptionContext& c) {
  StepSetting(s, SettingRow<&TSettings::Quality>, forward);
  if (s.Quality == 3) {
    // The custom values last saved, not the preset just left (intended:
    // changes since the screen opened are not kept in between).
    ReadCustomGraphicFile(c.Dirs, s);
  } else {
    DeriveQuality(s);
  }
}

}  // namespace

void StepOption(TSettings& s, TOption option, bool forward, const TOptionContext& c) {
  switch (option) {
    case TOption::Quality: StepQuality(s, forward, c); break;
    // The directories step through the catalogue's themes.
    case TOption::Wall: StepDirectory(s.Wall, s.WallDir, "wall/", forward, c); break;
    case TOption::MIDI: StepDirectory(s.MIDI, s.MIDIDir, "midi/", forward, c); break;
    case TOption::Language: StepLanguage(s.Language, forward); break;
    default: StepSetting(s, SettingOf(OptionFields[static_cast<std::size_t>(option)].Field), forward); break;
  }
}

std::string OptionValueText(const TSettings& s, TOption option) {
  static constexpr std::array<const char*, 4> Qualities{"Low", "Middle", "High", "Custom"};
  static constexpr std::array<const char*, 4> Additions{"None", "Score", "Spark", "Score+Spark"};
  static constexpr std::array<const char*, 4> Resolutions{"320x240", "640x480", "800x600", "1024x768"};
  static constexpr std::array<const char*, 7> Formats{"Default",     "11KHz/ 8bit", "22KHz/ 8bit", "44KHz/ 8bit",
                                                      "11KHz/16bit", "22KHz/16bit", "44KHz/16bit"};
  static constexpr std::array<const char*, 3> Pointers{"Yellow", "Aqua", "Green"};
  switch (option) {
    case TOption::Slider: return std::to_string(s.Slider);
    case TOption::BallSpeed: return std::to_string(s.BallSpeed);
    case TOption::RefrectionType: return s.RefrectionType ? "Tabiwaru" : "Standard";
    case TOption::Friction: return std::to_string(100 - std::int64_t{s.Friction});
    case TOption::Keyboard: return EnableText(s.Keyboard);
    case TOption::Quality: return NameOf(Qualities, s.Quality);
    case TOption::BackWall: return BackWallText(s.BackWall);
    case TOption::Wall: return DirectoryText(s.Wall, s.WallDir);
    case TOption::Stretch: return EnableText(s.Stretch);
    case TOption::VisualEffect: return EnableText(s.VisualEffect);
    case TOption::Shadow: return EnableText(s.Shadow);
    case TOption::AfterBroken: return NameOf(Additions, s.AfterBroken);
    case TOption::DrawNum: return std::to_string(std::int64_t{s.DrawNum} + 1);
    case TOption::CreateVideoMemory: return s.CreateVideoMemory ? "Video RAM" : "System RAM";
    case TOption::VGA: return NameOf(Resolutions, s.VGA);
    case TOption::EnableSE: return EnableText(s.EnableSE);
    case TOption::Volume: return std::to_string(s.Volume);
    case TOption::Pan: return std::to_string(s.Pan);
    case TOption::BGM: return BgmText(s.BGM);
    case TOption::MIDI: return DirectoryText(s.MIDI, s.MIDIDir);
    case TOption::SEFormat: return NameOf(Formats, s.SEFormat);
    case TOption::MusicVolume: return std::to_string(s.MusicVolume);
    case TOption::ShowFPS: return EnableText(s.ShowFPS);
    case TOption::Red: return std::to_string(s.Red);
    case TOption::Green: return std::to_string(s.Green);
    case TOption::Blue: return std::to_string(s.Blue);
    case TOption::ChipHelp: return EnableText(s.ChipHelp);
    case TOption::Assist: return EnableText(s.Assist);
    case TOption::CursorColor: return NameOf(Pointers, s.CursorColor);
    case TOption::DirectSSTP: return EnableText(s.DirectSSTP);
    case TOption::Language: return LanguageText(s.Language);
  }
  return "";
}

}  // namespace tabi
