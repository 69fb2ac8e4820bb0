// The values of the options screen: how each one steps and wraps when it is
// pressed, and the text it shows on its page.
#pragma once

#include <cstdint>
#include <string>

#include "content/catalogue.h"
#include "content/settings.h"
#include "core/counters.h"

namespace tabi {

// Every field of Settings the options screen changes.
enum class TOption : std::uint8_t {
  // Control
  Slider,
  BallSpeed,
  RefrectionType,
  Friction,
  Keyboard,
  // Graphic
  Quality,
  BackWall,
  Wall,
  Stretch,
  VisualEffect,
  Shadow,
  AfterBroken,
  DrawNum,
  CreateVideoMemory,
  VGA,
  // Sound
  EnableSE,
  Volume,
  Pan,
  BGM,
  MIDI,
  SEFormat,
  MusicVolume,
  // Other
  ShowFPS,
  Red,
  Green,
  Blue,
  ChipHelp,
  Assist,
  CursorColor,
  DirectSSTP,
  Language,
};

// What a step reads besides the settings: where block.ini is (the Custom
// quality's values) and the theme catalogue (the directory items).
struct TOptionContext {
  const TGameDirs& Dirs;
  const TThemeCatalogue& Catalogue;
};

// One press of the option's item: forward with the left button, backward
// with the right. Toggles ignore the direction. Changes only the settings.
void StepOption(TSettings& settings, TOption option, bool forward, const TOptionContext& context);

// The text shown for the option at column 24 ("" for a value no name fits).
std::string OptionValueText(const TSettings& settings, TOption option);

}  // namespace tabi
