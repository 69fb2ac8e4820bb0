// TAutoplayDriver: the autoplay's decisions turned into polls and clicks.
#include "app/autoplay_driver.h"

namespace tabi {

// Must run before Poll in each frame: it fills next_ and pointerY_, which Poll only copies out,
// while button presses go straight to the form. Both are cleared first, so axes that the chosen
// branch leaves alone report zero instead of the last frame's value.
void TAutoplayDriver::BeforeFrame(platform::TFormEvents& form) {
  const std::uint8_t scene = game_.SceneState.Scene;
  next_ = TPlayInput{};
  pointerY_ = 0;
  if (scene == ScenePlay || scene == SceneServe) {
    next_ = AutoplayInput(game_.Playfield, game_.Settings, scene == SceneServe, autoplay_, random_);
  } else if (IsAutoplayMenu(scene)) {
    const TMenuAutoplayView view{scene, game_.Session.Mode,
                                 static_cast<std::int32_t>(game_.ThemeCatalogue.Entries.size()),
                                 game_.SceneState.ThemePage};
    const TAutoplayPointer p = AutoplayMenuInput(view, game_.Settings, game_.Input, menus_, random_);
    next_.AxisX = p.AxisX;
    next_.LeftDown = p.LeftDown;
    pointerY_ = p.AxisY;
  } else {
    const TAutoplayPointer p = AutoplayFlowInput(scene, game_.Settings, game_.Input, flow_, random_);
    next_.AxisX = p.AxisX;
    next_.LeftDown = p.LeftDown;
    pointerY_ = p.AxisY;
  }
  if (next_.LeftDown) {
    form.FormMouseDown(platform::TMouseButton::Left);
    // Remembers the press for AfterFrame, because next_ alone does not show what was sent to the
    // form.
    leftHeld_ = true;
  }
  if (next_.RightDown) {
    form.FormMouseDown(platform::TMouseButton::Right);
    rightHeld_ = true;
  }
}

void TAutoplayDriver::AfterFrame(platform::TFormEvents& form) {
  if (leftHeld_) form.FormMouseUp(platform::TMouseButton::Left);
  if (rightHeld_) form.FormMouseUp(platform::TMouseButton::Right);
  // Without this reset, a later frame that presses nothing would still send a release.
  leftHeld_ = rightHeld_ = false;
}

bool TAutoplayDriver::Poll(std::span<const std::int32_t>) {
  state_ = platform::TInputState{};
  state_.Axes[0] = next_.AxisX;
  // In play and serve this stays 0, as only the menu and flow branches set it.
  state_.Axes[1] = pointerY_;
  state_.Axes[2] = next_.DirectionZ;
  return true;
}

}  // namespace tabi
