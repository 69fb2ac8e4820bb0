// Fuzz target: the ini reader and writer and the settings read from them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/ini_file.h"
#include "content/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tabi::TIniFile ini = tabi::TIniFile::Parse(std::span<const std::uint8_t>(data, size));
  tabi::TSettings settings = tabi::DefaultSettings("/game/");
  tabi::ReadSettingsFirst(ini, settings, true);
  tabi::ReadSettingsSecond(ini, settings);
  tabi::ClampSettings(settings);
  if (settings.NameEntry.size() != 8) __builtin_trap();
  if (tabi::ClampedChannel(settings) < 1 || tabi::ClampedChannel(settings) > 8) __builtin_trap();
  // Writing the settings back and reading again gives the same values.
  tabi::WriteSettingsTo(ini, settings);
  const tabi::TIniFile again = tabi::TIniFile::Parse(ini.Serialize());
  if (again.ReadInteger("Control", "Slider", -1) != settings.Slider) __builtin_trap();
  if (again.ReadString("Audio", "MIDIDir", "") != settings.MIDIDir) __builtin_trap();
  return 0;
}
