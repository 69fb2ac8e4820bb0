// A gamepad through the real SDL backend: its buttons reach the form like the
// mouse buttons and Escape, its stick and pad the polls like the arrows and
// the mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_virtual_pad.h"

namespace tabi::platform {
namespace {

class TRecordingForm final : public TFormEvents {
 public:
  std::vector<std::string> Events;
  void FormKeyDown(std::int32_t key) override { Events.push_back("keydown " + std::to_string(key)); }
  void FormKeyUp(std::int32_t key) override { Events.push_back("keyup " + std::to_string(key)); }
  void FormMouseDown(TMouseButton b) override { Events.push_back(std::string("down ") + Name(b)); }
  void FormMouseUp(TMouseButton b) override { Events.push_back(std::string("up ") + Name(b)); }
  void AppDeactivate() override {}
  void FormActivate() override {}
  void FormClose() override {}

 private:
  static const char* Name(TMouseButton b) {
    return b == TMouseButton::Left ? "left" : b == TMouseButton::Right ? "right" : "middle";
  }
};

class SdlGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no GL underneath, so nothing of a driver leaks
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The offscreen window never has the focus; a pad would be ignored then.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::string error;
    platform_ = MakeSdlPlatform(error);
    if (!platform_) GTEST_SKIP() << "no SDL platform: " << error;
    pad_ = TVirtualPad::Attach(error);
    if (!pad_) GTEST_SKIP() << "no virtual pad: " << error;
    platform_->System().ProcessMessages(form_);  // the pad arrives
    form_.Events.clear();
  }
  void Pump() { platform_->System().ProcessMessages(form_); }
  std::unique_ptr<TPlatform> platform_;
  std::unique_ptr<TVirtualPad> pad_;
  TRecordingForm form_;
};

TEST_F(SdlGamepad, ButtonsArriveAsTheMouseButtonsEscapeAndThePadsKeys) {
  for (TPadButton b : {TPadButton::A, TPadButton::B, TPadButton::Start, TPadButton::Y, TPadButton::DpadDown}) {
    pad_->SetButton(b, true);
    Pump();
    pad_->SetButton(b, false);
    Pump();
  }
  const std::vector<std::string> want{"down left",
                                      "up left",
                                      "down right",
                                      "up right",
                                      "keydown " + std::to_string(vk::Escape),
                                      "keyup " + std::to_string(vk::Escape),
                                      "keydown " + std::to_string(vk::PadDown),  // a menu's next item
                                      "keyup " + std::to_string(vk::PadDown)};
  EXPECT_EQ(form_.Events, want);
}

TEST_F(SdlGamepad, StickSteersTheKeyboardDirections) {
  pad_->SetStick(30000, -30000);
  Pump();
  const std::int32_t keyboard = DeviceKeyboard;
  platform_->Input().Poll(std::span<const std::int32_t>(&keyboard, 1));
  EXPECT_EQ(platform_->Input().ReadAxes().Axes[0], KeyboardAxis);
  EXPECT_EQ(platform_->Input().ReadAxes().Axes[1], -KeyboardAxis);
  pad_->SetStick(0, 0);
  Pump();
  platform_->Input().Poll(std::span<const std::int32_t>(&keyboard, 1));
  EXPECT_EQ(platform_->Input().ReadAxes().Axes[0], 0);
}

}  // namespace
}  // namespace tabi::platform
