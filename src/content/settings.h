// Every option of block.ini, one field per key, named as the key is spelled;
// their defaults, ranges and sections are the rows of content/settings_schema.h.
#pragma once

#include <cstdint>
#include <string>

namespace tabi {

struct TSettings {
  TSettings();  // every default of the schema

  // [Control]
  std::int32_t Slider{};
  std::int32_t BallSpeed{};
  std::int32_t Friction{};
  bool RefrectionType{};
  bool Keyboard{};
  // The menu pointer's motion for the mouse's, in percent.
  std::int32_t PointerSpeed{};
  // [Graphic]
  bool CreateVideoMemory{};
  std::int32_t VGA{};
  bool WindowMode{};
  std::int32_t Quality{};
  std::string WallDir;  // in the game directory once it is known
  std::int32_t Wall{};
  std::int32_t BackWall{};
  bool Stretch{};
  bool ScanLine{};
  // The window's client size as the player left it; 0 x 0 until the player
  // sizes it (the game then picks the size).
  std::int32_t WindowWidth{}, WindowHeight{};
  // The picture only at whole multiples of its size (square, even pixels).
  bool IntegerScale{};
  bool VisualEffect{};
  bool Shadow{};
  std::int32_t AfterBroken{};
  std::int32_t DrawNum{};
  // [Audio]
  bool EnableSE{};
  std::int32_t Channel{};
  std::int32_t Volume{};
  std::int32_t Pan{};
  bool Priority{};
  std::int32_t BGM{};
  std::string MIDIDir;  // in the game directory once it is known
  std::int32_t MIDI{};
  std::int32_t SEFormat{};
  // The music's loudness in percent, whatever plays it (MIDI, MP3, WMA).
  std::int32_t MusicVolume{};
  // [Other]
  std::int32_t FrameRoop{};
  std::int32_t Red{}, Green{}, Blue{};
  bool ChipHelp{};
  bool Assist{};
  bool ShowTime{};
  std::string ChipFont;
  bool ShowFPS{};
  std::int32_t CursorColor{};
  // The language of the game's own texts: "ja", "en", or "" for the system's.
  std::string Language;
  // [SSTP]
  bool DirectSSTP{};
  std::int32_t Port{};
  // [Game]
  std::string NameEntry;
  std::int32_t Check{};
};

}  // namespace tabi
