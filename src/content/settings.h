// Every option of block.ini, one field per key, named as the key is spelled.
#pragma once

#include <cstdint>
#include <string>

namespace tabi {

struct TSettings {
  // [Control]
  std::int32_t Slider = 50;
  std::int32_t BallSpeed = 200;
  std::int32_t Friction = 75;
  bool RefrectionType = true;
  bool Keyboard = false;
  // [Graphic]
  bool CreateVideoMemory = false;
  std::int32_t VGA = 0;
  bool WindowMode = false;
  std::int32_t Quality = 2;
  std::string WallDir;  // the game directory + "wall/2424v03" once it is known
  std::int32_t Wall = 0;
  std::int32_t BackWall = 2;
  bool Stretch = true;
  bool ScanLine = false;
  // The window's client size as the player left it; 0 x 0 until the player
  // sizes it (the game then picks the size).
  std::int32_t WindowWidth = 0, WindowHeight = 0;
  // The picture only at whole multiples of its size (square, even pixels).
  bool IntegerScale = false;
  bool VisualEffect = true;
  bool Shadow = true;
  std::int32_t AfterBroken = 3;
  std::int32_t DrawNum = 15;
  // [Audio]
  bool EnableSE = true;
  std::int32_t Channel = 8;
  std::int32_t Volume = 5;
  std::int32_t Pan = 2;
  bool Priority = true;
  std::int32_t BGM = 0;
  std::string MIDIDir;  // the game directory + "midi/2424v03"
  std::int32_t MIDI = 0;
  std::int32_t SEFormat = 0;
  // [Other]
  std::int32_t FrameRoop = 16;
  std::int32_t Red = 0, Green = 0, Blue = 0;
  bool ChipHelp = true;
  bool Assist = true;
  bool ShowTime = false;
  std::string ChipFont = "Terminal";
  bool ShowFPS = false;
  std::int32_t CursorColor = 0;
  // [SSTP]
  bool DirectSSTP = true;
  std::int32_t Port = 9801;
  // [Game]
  std::string NameEntry = "ABCDEFGH";
  std::int32_t Check = 0;
};

}  // namespace tabi
