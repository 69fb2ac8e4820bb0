// The keyboard's X and Y from the arrows and the keypad: sides cancel, diagonals count twice.
#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "platform/platform.h"

namespace tabi::platform {
namespace {

// Feeds KeyboardAxes sets of held keys and checks both axes against none or full deflection either
// way. The keypad keys are reached by counting up from Numpad0, so Pad(7) is Numpad0 + 7, and the
// negative value M means left or up.
constexpr std::int32_t Pad(std::int32_t n) { return vk::Numpad0 + n; }
constexpr std::int32_t M = -KeyboardAxis, P = KeyboardAxis;

// Opposite sides cancel on each axis separately: keypad 7 gives left and up, the down arrow
// removes the up, and M, 0 remains.
TEST(KeyboardAxes, ArrowsAndKeypadGiveFullDeflectionOrNone) {
  struct TCase {
    const char* Name;
    std::set<std::int32_t> Held;
    std::int32_t X, Y;
  };
  const TCase cases[] = {
      {"nothing", {}, 0, 0},
      {"left", {vk::Left}, M, 0},
      {"right and down", {vk::Right, vk::Down}, P, P},
      {"left and right cancel", {vk::Left, vk::Right}, 0, 0},
      {"up and down cancel", {vk::Up, vk::Down}, 0, 0},
      {"pad 4 and arrow right cancel", {Pad(4), vk::Right}, 0, 0},
      {"pad 7 is up-left", {Pad(7)}, M, M},
      {"pad 9 is up-right", {Pad(9)}, P, M},
      {"pad 1 is down-left", {Pad(1)}, M, P},
      {"pad 3 is down-right", {Pad(3)}, P, P},
      {"pad 8 and 2 cancel", {Pad(8), Pad(2)}, 0, 0},
      {"pad 9 and 1 cancel both", {Pad(9), Pad(1)}, 0, 0},
      {"pad 7 with pad 3 cancel", {Pad(7), Pad(3)}, 0, 0},
      {"pad 7 and arrow down: left only", {Pad(7), vk::Down}, M, 0},
      {"pad 5 and 0 do nothing", {Pad(5), Pad(0)}, 0, 0},
      {"letters do nothing", {'A', 'D', 'W', 'S'}, 0, 0},
  };
  for (const TCase& c : cases) {
    // The function asks about keys through this callback, so the test needs no real keyboard and
    // no state carries over between cases.
    const auto axes = KeyboardAxes([&](std::int32_t key) { return c.Held.count(key) != 0; });
    EXPECT_EQ(axes[0], c.X) << c.Name;
    EXPECT_EQ(axes[1], c.Y) << c.Name;
  }
}

}  // namespace
}  // namespace tabi::platform
