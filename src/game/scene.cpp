// ConfirmPressed and ResetSceneInput.
#include "game/scene.h"

#include <cmath>

namespace tabi {

// Turns a held button into spaced confirmations by counting calls in HoldFrames, and clears the
// scene timer and button flags on request.
bool ConfirmPressed(TInputFlags& input, std::int32_t fps) {
  if (!input.LeftDown && !input.RightDown) return false;
  bool decision;
  if (input.HoldFrames == 0) {
    decision = true;
  } else if (fps / 2 >= input.HoldFrames) {
    decision = false;  // the repeat delay
  } else {
    // At 60 fps the period is 3: count 0 confirms, 1 to 30 do not, then 33, 36 and so on do.
    const auto period = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(fps) / 30.0)) + 1;
    decision = input.HoldFrames % period == 0;
  }
  ++input.HoldFrames;
  return decision;
}

void ResetSceneInput(TSceneState& scene, TInputFlags& input) {
  scene.SceneTimer = 0;
  input.LeftDown = false;
  input.RightDown = false;
}

}  // namespace tabi
