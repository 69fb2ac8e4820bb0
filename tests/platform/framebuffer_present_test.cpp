// The presenter onto a window's own pixels: the first frame and every frame
// after the pixels were lost shown whole, then only the rows that changed,
// nothing at all while the screen stays the same.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/framebuffer_present.h"
#include "platform/screen_picture.h"

namespace tabi::platform {
namespace {

// A window of 640x480 32-bit pixels that records what it was asked to show.
class TFakeFramebuffer final : public TFramebuffer {
 public:
  struct TState {
    std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(640 * 480, 0x12345678u);
    std::uint64_t Generation = 1;
    bool Has = true;
    std::int32_t Shown = 0, Whole = 0;
    std::vector<TRect> Bands;
  };
  explicit TFakeFramebuffer(TState& state) : s_(state) {}
  bool Begin(TTarget& target) override {
    if (!s_.Has) return false;
    target = TTarget{s_.Pixels.data(), 640 * 4, 640, 480, TFormat::Xrgb, s_.Generation};
    return true;
  }
  void Show(bool whole, const std::vector<TRect>& bands) override {
    ++s_.Shown;
    s_.Whole += whole ? 1 : 0;
    s_.Bands = bands;
  }

 private:
  TState& s_;
};

struct FramebufferPresenter : ::testing::Test {
  TFakeFramebuffer::TState Window;
  TFramebufferPresenter Presenter{std::make_unique<TFakeFramebuffer>(Window)};
  TScreenPicture Screen;
  TSurface Picture{320, 240};

  FramebufferPresenter() {
    for (std::int32_t y = 0; y < 240; ++y)
      for (std::int32_t x = 0; x < 320; ++x) Picture.Row(y)[x] = static_cast<std::uint16_t>(0x0841 * (1 + (x + y) % 7));
    Draw();
  }
  void Draw() { Screen.Copy(Picture, 0, 0); }
  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return Window.Pixels[static_cast<std::size_t>(y) * 640 + x];
  }
};

TEST_F(FramebufferPresenter, TheFirstFrameIsShownWholeAndScaledByTwo) {
  ASSERT_TRUE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Shown, 1);
  EXPECT_EQ(Window.Whole, 1);
  const std::uint32_t p = Widen565(Picture.Row(10)[20], TOrder32::Xrgb);
  EXPECT_EQ(At(40, 20), p);
  EXPECT_EQ(At(41, 21), p);
  EXPECT_NE(At(42, 20), 0x12345678u);
}

TEST_F(FramebufferPresenter, AnUnchangedScreenIsNotSentAgain) {
  ASSERT_TRUE(Presenter.Present(Screen, false));
  ASSERT_TRUE(Presenter.Present(Screen, false));
  Draw();  // the same pixels drawn again
  ASSERT_TRUE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Shown, 1);
}

TEST_F(FramebufferPresenter, OnlyTheRowsThatChangedAreDrawnAndSent) {
  ASSERT_TRUE(Presenter.Present(Screen, false));
  Window.Pixels.assign(Window.Pixels.size(), 0x12345678u);  // to see what is drawn again
  Picture.Row(100)[5] ^= 0xFFFF;
  Picture.Row(101)[7] ^= 0xFFFF;
  Draw();
  ASSERT_TRUE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Shown, 2);
  EXPECT_EQ(Window.Whole, 1);
  ASSERT_EQ(Window.Bands.size(), 1u);
  EXPECT_EQ(Window.Bands[0], (TRect{0, 200, 640, 204}));
  EXPECT_EQ(At(10, 200), Widen565(Picture.Row(100)[5], TOrder32::Xrgb));
  EXPECT_EQ(At(10, 199), 0x12345678u);
  EXPECT_EQ(At(10, 204), 0x12345678u);
}

TEST_F(FramebufferPresenter, LostPixelsOrARedrawBringTheWholeFrameAgain) {
  ASSERT_TRUE(Presenter.Present(Screen, false));
  ++Window.Generation;  // a new buffer, another size
  ASSERT_TRUE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Whole, 2);
  ASSERT_TRUE(Presenter.Present(Screen, true));
  EXPECT_EQ(Window.Whole, 3);
}

TEST_F(FramebufferPresenter, AWindowWithoutPixelsFailsThePresent) {
  Window.Has = false;
  EXPECT_FALSE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Shown, 0);
  Window.Has = true;
  EXPECT_TRUE(Presenter.Present(Screen, false));
  EXPECT_EQ(Window.Whole, 1);
}

}  // namespace
}  // namespace tabi::platform
