// The window's opening size from the desktop, and which sizes the player's
// block.ini may ask for again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_size.h"

namespace tabi::platform {
namespace {

TEST(WindowSize, OpensAtTheLargestWholeMultipleThatFitsWithItsFrame) {
  const struct {
    TSize Usable, Frame, Opening;
  } cases[] = {
      {{1024, 768}, {0, 0}, {960, 720}},     // no window manager, no frame
      {{1024, 740}, {2, 25}, {640, 480}},    // 960x720 and its title bar are too tall
      {{1920, 1050}, {2, 30}, {1280, 960}},  // a panel below, a frame around
      {{1366, 738}, {2, 30}, {640, 480}},    // a small laptop's desktop
      {{1280, 800}, {0, 0}, {960, 720}},    {{2560, 1440}, {0, 0}, {1920, 1440}},
      {{3840, 2160}, {0, 0}, {2880, 2160}},                                       // bounded by the height
      {{640, 480}, {0, 0}, {640, 480}},                                           // exactly
      {{300, 200}, {0, 0}, {320, 240}},                                           // never below the picture's own size
      {{0, 0}, {0, 0}, {320, 240}},         {{1024, 768}, {-5, -5}, {960, 720}},  // a nonsense frame counts as none
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpeningWindowSize(c.Usable, c.Frame), c.Opening)
        << c.Usable.Width << "x" << c.Usable.Height << " with a frame of " << c.Frame.Width << "x" << c.Frame.Height;
  }
}

TEST(WindowSize, APlayersSizeMustFitSomeDisplay) {
  const std::vector<TSize> displays{{1024, 768}, {1920, 1080}};
  const struct {
    TSize Size;
    bool Plausible;
  } cases[] = {
      {{1000, 700}, true}, {{1920, 1080}, true}, {{1900, 760}, true},  // wide for one, tall for the other: fits the second
      {{320, 240}, true},  {{0, 0}, false},      {{-640, 480}, false},  {{640, -480}, false},  {{200, 100}, false},
      {{319, 240}, false}, {{1921, 700}, false}, {{1000, 1081}, false}, {{99999, 480}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlausibleWindowSize(c.Size, displays), c.Plausible) << c.Size.Width << "x" << c.Size.Height;
  }
  EXPECT_FALSE(PlausibleWindowSize(TSize{640, 480}, {})) << "no display, no size";
}

}  // namespace
}  // namespace tabi::platform
