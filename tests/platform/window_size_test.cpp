// The window's opening size from the desktop, which sizes the player's
// block.ini may ask for again, and which reported sizes are the player's.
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

constexpr TSize Mode{640, 480}, Picked{960, 720};
const std::vector<TSize> Displays{{1024, 768}};

TEST(WindowSize, WindowModeWantsTheModesThePickedOrThePlayersSize) {
  EXPECT_EQ(TWindowSizing{}.Wanted(Mode, Picked), Mode) << "until asked, the mode's size";
  const struct {
    TSize Asked, Wanted;
  } cases[] = {
      {{0, 0}, Picked},
      {{1000, 700}, {1000, 700}},
      {{99999, 480}, Picked},  // no display holds it
      {{200, 100}, Picked},    // smaller than the picture
  };
  for (const auto& c : cases) {
    TWindowSizing sizing;
    sizing.Ask(c.Asked, Displays);
    EXPECT_EQ(sizing.Wanted(Mode, Picked), c.Wanted) << c.Asked.Width << "x" << c.Asked.Height;
    EXPECT_EQ(sizing.Picking(), c.Wanted == Picked) << c.Asked.Width << "x" << c.Asked.Height;
  }
}

TEST(WindowSize, OnlyASizeTheGameDidNotGiveIsThePlayers) {
  TWindowSizing sizing;
  sizing.Ask(TSize{}, Displays);
  sizing.NoteAsked(sizing.Wanted(Mode, Picked));
  EXPECT_FALSE(sizing.TakeReported(Picked)) << "the window reporting the game's own size";
  EXPECT_TRUE(sizing.Picking());

  EXPECT_TRUE(sizing.TakeReported(TSize{800, 600}));
  EXPECT_FALSE(sizing.Picking());
  EXPECT_EQ(sizing.Wanted(Mode, Picked), (TSize{800, 600})) << "the player's size is the window's from now on";
  EXPECT_FALSE(sizing.TakeReported(TSize{800, 600})) << "reported once";
}

}  // namespace
}  // namespace tabi::platform
