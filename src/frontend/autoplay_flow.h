// The autoplay on the screens around play: it waits a little, confirms the
// result and the clear, answers the retry question and spells a name, all
// with the pointer and the left button, like a player.
#pragma once

#include <cstdint>

#include "content/settings.h"
#include "core/random.h"
#include "game/scene.h"

namespace tabi {

// The driver's memory of the screen it is on.
struct TAutoplayFlowState {
  std::int32_t Scene = -1;   // the screen the plan below was made for
  std::int32_t Wait = 0;     // frames before the next press
  std::int32_t Letters = 0;  // name entry: characters still to choose
  std::int32_t TargetX = 0, TargetY = 0;
  bool AnswerYes = false;  // the retry question's answer
};

// What the pointer and the left button do in one frame.
struct TAutoplayPointer {
  std::int32_t AxisX = 0, AxisY = 0;  // the poll's X and Y: mouse motion, or +-32767 from the arrows
  bool LeftDown = false;              // a press before the frame, released after it
};

// The moves towards (x, y) from the pointer: at most 8 pixels a frame by
// mouse, the arrow keys (2 pixels a frame) in keyboard mode.
TAutoplayPointer PointerTowards(const TSettings& settings, std::int32_t pointerX, std::int32_t pointerY, std::int32_t x,
                                std::int32_t y);

// This frame's input on scene; nothing on screens the autoplay leaves alone.
// Deterministic in its arguments, drawing from the driver's own generator.
TAutoplayPointer AutoplayFlowInput(std::int32_t scene, const TSettings& settings, const TInputFlags& input,
                                   TAutoplayFlowState& state, TRandom& random);

}  // namespace tabi
