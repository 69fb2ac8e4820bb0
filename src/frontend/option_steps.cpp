// The values of the options screen: how each one steps and wraps, and the
// text it shows.
#include "frontend/option_steps.h"

#include <array>

#include "content/settings_file.h"
#include "platform/text_encoding.h"

namespace tabi {

namespace {

// A name out of a fixed list, or "" for an index outside it.
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t i) {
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
  if (v >= 2 && v <= 17) return "No." + std::to_string(v - 1);
  if (v == 18) return "Sync Stage";
  if (v == 19) return "Random";
  return "None";
}

std::string BgmText(std::int32_t v) {
  if (v == 0) return "Disable";
  if (v >= 1 && v <= 16) return "No." + std::to_string(v);
  if (v == 17) return "Sync Stage";
  if (v == 18) return "Random Play";
  return "";
}

// index in -1..the catalogue's last entry; dir follows the entry chosen.
void StepDirectory(std::int32_t& index, std::string& dir, const char* folder, bool forward, const TOptionContext& c) {
  index = WrapStep(index, 1, -1, c.Catalogue.LastIndex(), forward);
  if (index == -1) return;
  const TThemeInfo& entry = c.Catalogue.Entries[static_cast<std::size_t>(index)];
  dir = entry.Dir + folder + ThemeBaseName(entry.FileName);
}

void StepQuality(TSettings& s, bool forward, const TOptionContext& c) {
  s.Quality = WrapStep(s.Quality, 1, 0, 3, forward);
  if (s.Quality == 3) {
    // The custom values last saved, not the preset just left (intended:
    // changes since the screen opened are not kept in between).
    ReadCustomGraphicFile(c.Dirs, s);
  } else {
    DeriveQuality(s);
  }
}

void Toggle(bool& b) { b = !b; }

}  // namespace

std::int32_t WrapStep(std::int32_t value, std::int32_t s, std::int32_t lo, std::int32_t hi, bool forward) {
  const std::int64_t r = forward ? std::int64_t{value} + s : std::int64_t{value} - s;
  if (r < lo || r > hi) return forward ? lo : hi;
  return static_cast<std::int32_t>(r);
}

std::int32_t ColourStep(std::int32_t value, bool forward) { return WrapStep(value, 8, 0, 255, forward); }

void StepOption(TSettings& s, TOption option, bool forward, const TOptionContext& c) {
  switch (option) {
    case TOption::Slider: s.Slider = WrapStep(s.Slider, 5, 5, 300, forward); break;
    case TOption::BallSpeed: s.BallSpeed = WrapStep(s.BallSpeed, 5, 50, 350, forward); break;
    case TOption::RefrectionType: Toggle(s.RefrectionType); break;
    // The page shows 100 - Friction, so the number moves with the button.
    case TOption::Friction: s.Friction = WrapStep(s.Friction, 5, 5, 95, !forward); break;
    case TOption::Quality: StepQuality(s, forward, c); break;
    case TOption::BackWall: s.BackWall = WrapStep(s.BackWall, 1, 0, 19, forward); break;
    case TOption::Wall: StepDirectory(s.Wall, s.WallDir, "wall/", forward, c); break;
    case TOption::Stretch: Toggle(s.Stretch); break;
    case TOption::VisualEffect: Toggle(s.VisualEffect); break;
    case TOption::Shadow: Toggle(s.Shadow); break;
    case TOption::AfterBroken: s.AfterBroken = WrapStep(s.AfterBroken, 1, 0, 3, forward); break;
    case TOption::DrawNum: s.DrawNum = WrapStep(s.DrawNum, 1, -1, 191, forward); break;
    case TOption::CreateVideoMemory: Toggle(s.CreateVideoMemory); break;
    case TOption::VGA: s.VGA = WrapStep(s.VGA, 1, 0, 3, forward); break;
    case TOption::EnableSE: Toggle(s.EnableSE); break;
    case TOption::Volume: s.Volume = WrapStep(s.Volume, 1, 1, 5, forward); break;
    case TOption::Pan: s.Pan = WrapStep(s.Pan, 1, 0, 5, forward); break;
    case TOption::BGM: s.BGM = WrapStep(s.BGM, 1, 0, 18, forward); break;
    case TOption::MIDI: StepDirectory(s.MIDI, s.MIDIDir, "midi/", forward, c); break;
    case TOption::SEFormat: s.SEFormat = WrapStep(s.SEFormat, 1, 0, 6, forward); break;
    case TOption::ShowFPS: Toggle(s.ShowFPS); break;
    case TOption::Red: s.Red = ColourStep(s.Red, forward); break;
    case TOption::Green: s.Green = ColourStep(s.Green, forward); break;
    case TOption::Blue: s.Blue = ColourStep(s.Blue, forward); break;
    case TOption::ChipHelp: Toggle(s.ChipHelp); break;
    case TOption::Assist: Toggle(s.Assist); break;
    case TOption::CursorColor: s.CursorColor = WrapStep(s.CursorColor, 1, 0, 2, forward); break;
    case TOption::DirectSSTP: Toggle(s.DirectSSTP); break;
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
    case TOption::ShowFPS: return EnableText(s.ShowFPS);
    case TOption::Red: return std::to_string(s.Red);
    case TOption::Green: return std::to_string(s.Green);
    case TOption::Blue: return std::to_string(s.Blue);
    case TOption::ChipHelp: return EnableText(s.ChipHelp);
    case TOption::Assist: return EnableText(s.Assist);
    case TOption::CursorColor: return NameOf(Pointers, s.CursorColor);
    case TOption::DirectSSTP: return EnableText(s.DirectSSTP);
  }
  return "";
}

}  // namespace tabi
