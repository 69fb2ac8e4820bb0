// ConfirmPressed and ResetSceneInput.
#include "game/scene.h"

#include <cmath>

namespace tabi {

// Turns button events into state a frame can poll without losing a quick click. A press marks
// itself unseen, and a release that arrives before a frame has looked is held back.
// InputFrameSeen, run after the scene, then carries that release out.
bool ConfirmPressed(TInputFlags& input, std::int32_t fps) {
  if (!input.LeftDown && !input.RightDown) return false;
  bool decision;
  if (input.HoldFrames == 0) {
    decision = true;
  } else if (fps / 2 >= input.HoldFrames) {
    decision = false;  // the repeat delay
  } else {
    // At 60 fps the period is 3, so once HoldFrames passes 30 a held button confirms at 33, 36, 39
    // and so on.
    const auto period = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(fps) / 30.0)) + 1;
    decision = input.HoldFrames % period == 0;
  }
  ++input.HoldFrames;
  return decision;
}

void PressLeft(TInputFlags& input) {
  input.LeftDown = true;
  input.LeftUnseen = true;
  input.LeftUpLate = false;
}

void ReleaseLeft(TInputFlags& input) {
  if (input.LeftUnseen) {
    input.LeftUpLate = true;
    return;
  }
  input.LeftDown = false;
  input.HoldFrames = 0;
}

void PressRight(TInputFlags& input) {
  input.RightDown = true;
  input.RightUnseen = true;
  input.RightUpLate = false;
}

void ReleaseRight(TInputFlags& input) {
  if (input.RightUnseen) {
    input.RightUpLate = true;
    return;
  }
  input.RightDown = false;
  input.HoldFrames = 0;
}

void AddTyped(TInputFlags& input, char code) {
  if (input.TypedCount < TypedCapacity) input.Typed[static_cast<std::size_t>(input.TypedCount++)] = code;
}

void InputFrameSeen(TInputFlags& input) {
  input.TypedCount = 0;
  input.LeftUnseen = false;
  input.RightUnseen = false;
  // The unseen flags have to be cleared before this, or ReleaseLeft would only hold the release
  // back again.
  if (input.LeftUpLate) ReleaseLeft(input);
  if (input.RightUpLate) ReleaseRight(input);
  input.LeftUpLate = false;
  input.RightUpLate = false;
}

void ResetSceneInput(TSceneState& scene, TInputFlags& input) {
  scene.SceneTimer = 0;
  input.LeftDown = false;
  input.RightDown = false;
}

}  // namespace tabi
