// Scene numbers, the scene variables, the input flags the screens read and the small counter utilities every
// screen uses.
#pragma once

#include <array>
#include <cstdint>

#include "core/counters.h"

namespace tabi {

enum TScene : std::uint8_t {
  SceneStageClear = 0,
  SceneThemeSelect = 1,
  ScenePlay = 2,
  SceneTitle = 3,
  SceneStageStart = 4,
  SceneRetry = 5,
  SceneResult = 6,
  SceneStageSelect = 7,
  SceneUnused = 8,  // no screen: a frame with it shows only the background
  ScenePause = 9,
  SceneMiss = 10,
  SceneScatter = 11,
  SceneNameEntry = 12,
  SceneOptions = 13,
  SceneRecords = 14,
  SceneServe = 15,
  SceneEditor = 16,  // the stage editor
};

struct TSceneState {
  TScene Scene = SceneTitle;
  TScene ReturnScene = SceneTitle;
  std::int32_t SceneTimer = 0;
  std::int32_t AnimCounter = 0;  // 0..31
  std::int32_t OptionsPage = 0;  // the options screen's page: 0 Control, 1 Graphic, 2 Sound, 3 Other
  std::uint32_t LastFrameTime = 0;
  std::int32_t FpsFrames = 0;
  std::int32_t Fps = 0;
  std::uint32_t FpsSecondStart = 0;
  // The theme select's page (ten themes a page); kept while the program runs.
  std::int32_t ThemePage = 0;
  // The records screen's page, 1..7 (0 once it is left).
  std::int32_t RecordsPage = 0;
  // The name entry's position (1..8) that the next character replaces.
  std::int32_t NameCursor = 1;
  // Whether a character was typed on the keyboard in this name entry yet.
  bool NameTyped = false;
  // The pause asks before it ends a game that would place in a table.
  bool EndGameQuestion = false;
};

// Typed text the form hands to a screen that takes it: the name grid's codes, and these two.
constexpr char TypedBack = '\b';  // Backspace
constexpr char TypedEnd = '\r';   // Enter
constexpr std::int32_t TypedCapacity = 32;

// Written by the key and mouse handlers, read (and partly cleared) by the screens.
struct TInputFlags {
  bool LeftDown = false;
  bool RightDown = false;
  std::int32_t HoldFrames = 0;
  bool BackRequest = false;
  std::int32_t PointerX = 160;
  std::int32_t PointerY = 120;
  // A press no frame has seen yet, and its release when it came before that frame: a click
  // inside one frame's messages must still count, so the release waits for the frame.
  bool LeftUnseen = false;
  bool RightUnseen = false;
  bool LeftUpLate = false;
  bool RightUpLate = false;
  // The menu pointer's motion left over below a pixel, in hundredths (PointerSpeed).
  std::int32_t PointerRestX = 0;
  std::int32_t PointerRestY = 0;
  // What was typed since the last frame (see TypedBack); dropped after each frame.
  std::array<char, TypedCapacity> Typed{};
  std::int32_t TypedCount = 0;
  // Keyboard mode: Tab (+1) or Shift+Tab (-1) asks the menu for its next item.
  std::int32_t ItemStep = 0;
  // After a jump the arrows move the pointer again only once they are let go.
  bool PointerParked = false;
};

// True when the player confirms in this frame: at once, then after half a
// second about twenty times a second while a button stays held.
bool ConfirmPressed(TInputFlags& input, std::int32_t fps);
// A button (or Space) goes down / up: the handlers' only way to change the button flags.
void PressLeft(TInputFlags& input);
void ReleaseLeft(TInputFlags& input);
void PressRight(TInputFlags& input);
void ReleaseRight(TInputFlags& input);
// Keeps a typed code for the next frame; more than a frame holds are dropped.
void AddTyped(TInputFlags& input, char code);
// Called once a frame after the scene ran: the presses are seen, a release held back lands
// now, and the typed text is dropped.
void InputFrameSeen(TInputFlags& input);
// SceneTimer := 0 and both buttons released.
void ResetSceneInput(TSceneState& scene, TInputFlags& input);

}  // namespace tabi
