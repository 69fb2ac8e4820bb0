// The gamepad's buttons and sticks in the game's terms.
#include <gtest/gtest.h>

#include "platform/gamepad.h"
#include "platform/keys.h"

namespace tabi::platform {
namespace {

TEST(Gamepad, ButtonsDoWhatTheMouseAndEscapeDo) {
  const struct {
    TPadButton Button;
    TPadAction Action;
  } cases[] = {
      {TPadButton::A, TPadAction::LeftButton},
      {TPadButton::B, TPadAction::RightButton},
      {TPadButton::Start, TPadAction::Escape},
      {TPadButton::LeftShoulder, TPadAction::WheelBack},
      {TPadButton::RightShoulder, TPadAction::WheelForward},
      {TPadButton::X, TPadAction::None},
      {TPadButton::Guide, TPadAction::None},
      {TPadButton::DpadDown, TPadAction::PadKey},
      {TPadButton::Back, TPadAction::PadKey},
  };
  for (const auto& c : cases) EXPECT_EQ(PadButtonAction(c.Button), c.Action) << static_cast<int>(c.Button);
  // The pad's four keys step through menus, Back opens the help; no other button sends one.
  const std::int32_t keys[] = {PadButtonKey(TPadButton::DpadUp), PadButtonKey(TPadButton::DpadDown),
                               PadButtonKey(TPadButton::DpadLeft), PadButtonKey(TPadButton::DpadRight)};
  EXPECT_EQ(keys[0], vk::PadUp);
  EXPECT_EQ(keys[1], vk::PadDown);
  EXPECT_EQ(keys[2], vk::PadLeft);
  EXPECT_EQ(keys[3], vk::PadRight);
  EXPECT_EQ(PadButtonKey(TPadButton::Back), vk::F1);
  EXPECT_EQ(PadButtonKey(TPadButton::A), 0);
}

TEST(Gamepad, StickPastTheDeadZoneAndThePadGiveDirectionsAndMotion) {
  const struct {
    TPadState Pad;
    std::array<std::int32_t, 2> Directions, Motion;
  } cases[] = {
      {{PadDeadZone, -PadDeadZone}, {0, 0}, {0, 0}},            // inside the dead zone
      {{PadDeadZone + 1, -PadDeadZone - 1}, {1, -1}, {1, -1}},  // just past it
      {{32767, -32768}, {1, -1}, {3, -4}},
      {{0, 0, true, false, false, true}, {1, -1}, {2, -2}},       // the pad's up and right
      {{-32768, 0, false, false, true, true}, {-1, 0}, {-4, 0}},  // left and right cancel: the stick wins
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadDirections(c.Pad), c.Directions) << c.Pad.StickX << "," << c.Pad.StickY;
    EXPECT_EQ(PadMotion(c.Pad), c.Motion) << c.Pad.StickX << "," << c.Pad.StickY;
  }
}

}  // namespace
}  // namespace tabi::platform
