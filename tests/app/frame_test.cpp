// The frame loop on the null platform: the limiter, frames per second, the
// scene dispatch and the picture placement.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "app/autoplay_driver.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/scenes.h"
#include "app/warp.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

// Drives single frames and their parts against the null platform, whose clock the tests can set
// and which moves on while the limiter waits, so timing is exact and no real time passes. A frame
// runs its scene first and then waits for its slot, delivering queued messages during the wait.
// Scenes come in through the hooks, and pictures are checked by reading pixels from the back
// surface or the null display's screen.
struct FrameLoop : ::testing::Test {
  platform::TNullPlatform platform;
  TGame game{platform};
  TForm form{game};
  platform::TNullSystem& clock = platform.NullSystem();
};

TEST_F(FrameLoop, LimiterWaitsForTheSlotAndToleratesWrapAround) {
  struct Case {
    std::uint32_t last, now;
    std::int32_t frameRoop;
    std::uint32_t expectedLeave;
  };
  // The limiter leaves at last + frameRoop, or at once if that has passed. In the wrapping case
  // 0xFFFFFFF8 + 16 is 8 in 32 bits, 12 ms after now, so elapsed time has to be taken as an
  // unsigned difference.
  const Case cases[] = {
      {1000, 1000, 16, 1016},             // a fresh frame waits the whole slot
      {1000, 1030, 16, 1030},             // a slow frame is not delayed
      {0xFFFFFFF8u, 0xFFFFFFFCu, 16, 8},  // the clock wraps while waiting
      {1000, 1000, -1, 1000},             // negative FrameRoop never waits
  };
  for (const auto& c : cases) {
    game.SceneState.LastFrameTime = c.last;
    clock.SetMillis(c.now);
    game.Settings.FrameRoop = c.frameRoop;
    WaitForFrameSlot(game, form);
    EXPECT_EQ(clock.Millis(), c.expectedLeave) << c.last << " " << c.now;
    // The next slot counts from the real leaving time, so a slow frame is not made up for by
    // shorter ones.
    EXPECT_EQ(game.SceneState.LastFrameTime, c.expectedLeave);
  }
}

TEST_F(FrameLoop, EventsArriveOnlyWhileTheLimiterWaits) {
  // Otherwise the form would ignore the queued key.
  game.Startup.FirstActivation = false;
  bool sawInScene = false;
  TFrameHooks hooks;
  hooks.RunScene = [&](TGame& g) { sawInScene = g.Input.BackRequest; };
  clock.Queue([](platform::TFormEvents& f) { f.FormKeyDown(0x1B); });
  // The scene has already run when the wait delivers Escape, so only the second frame's scene sees
  // the request.
  RunFrame(game, form, hooks);
  EXPECT_FALSE(sawInScene);
  EXPECT_TRUE(game.Input.BackRequest);
  RunFrame(game, form, hooks);
  EXPECT_TRUE(sawInScene);
}

TEST_F(FrameLoop, FpsSecondClosesOnlyAfterMoreThan1000ms) {
  TFrameHooks hooks;
  game.Settings.FrameRoop = 10;
  for (int i = 0; i < 100; ++i) RunFrame(game, form, hooks);
  // 100 frames of 10 ms: 1000 ms exactly is not yet a second.
  EXPECT_EQ(game.SceneState.Fps, 0);
  RunFrame(game, form, hooks);
  EXPECT_EQ(game.SceneState.Fps, 100);
  // The 101st frame passes 1000 ms, closes the second with the 100 before it, and is itself the
  // first of the new one.
  EXPECT_EQ(game.SceneState.FpsFrames, 1);
}

TEST_F(FrameLoop, UnknownScenesShowOnlyTheBackground) {
  TFrameHooks hooks;
  hooks.RunScene = RunScene;
  game.Startup.BackColorPixel = 0x1234;
  for (std::uint8_t scene : {std::uint8_t{8}, std::uint8_t{200}}) {
    game.SceneState.Scene = static_cast<TScene>(scene);
    // Filled with another colour first, so that the corners prove the background was drawn over
    // the whole picture.
    game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0xFFFF);
    RunFrame(game, form, hooks);
    EXPECT_EQ(game.Graphics.BackSurface.ReadPixel(0, 0), 0x1234);
    EXPECT_EQ(game.Graphics.BackSurface.ReadPixel(319, 239), 0x1234);
  }
  // The dispatcher leaves an unknown scene number as it is.
  EXPECT_EQ(game.SceneState.Scene, 200);
}

TEST_F(FrameLoop, ScanLinesOnlyAt640StretchedAndAlternate) {
  game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0xFFFF);
  game.Settings.Stretch = true;
  game.Settings.ScanLine = true;
  struct Case {
    std::int32_t resolution;
    std::int32_t width, height;
    bool lines;
  };
  for (const Case c : {Case{1, 640, 480, true}, Case{2, 800, 600, false}}) {
    game.Startup.ActiveResolution = c.resolution;
    platform.Display().SetFullScreenMode(c.width, c.height);
    PlacePicture(game.Startup, game.Settings);
    // The dark lines move with AnimCounter: at 0 row 0 is black and row 1 is not, at 1 row 1 is
    // black and row 2 is not. At 800 by 600 no row is darkened.
    for (std::int32_t anim : {0, 1}) {
      game.SceneState.AnimCounter = anim;
      PresentPicture(game);
      const auto& screen = platform.Display().ScreenBuffer();
      EXPECT_EQ(screen.ReadPixel(c.width - 1, anim), c.lines ? 0 : 0xFFFF);
      EXPECT_EQ(screen.ReadPixel(c.width - 1, anim + 1), 0xFFFF);
    }
  }
}

TEST_F(FrameLoop, UnstretchedPictureIsCentred) {
  game.Settings.Stretch = false;
  game.Startup.ActiveResolution = 3;
  platform.Display().SetFullScreenMode(1024, 768);
  PlacePicture(game.Startup, game.Settings);
  game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0x00FF);
  PresentPicture(game);
  const auto& screen = platform.Display().ScreenBuffer();
  // (1024 - 320) / 2 is 352 and (768 - 240) / 2 is 264. The pixels just left and right of the
  // picture must be black.
  EXPECT_EQ(screen.ReadPixel(352, 264), 0x00FF);
  EXPECT_EQ(screen.ReadPixel(351, 264), 0);
  EXPECT_EQ(screen.ReadPixel(352 + 319, 264 + 239), 0x00FF);
  EXPECT_EQ(screen.ReadPixel(352 + 320, 264), 0);
}

// A press and its release inside one frame's messages (a tap, xdotool's click) still act:
// the next frame sees the press, the one after sees it released.
TEST_F(FrameLoop, APressAndReleaseInOneFramesMessagesIsSeen) {
  using platform::TFormEvents;
  using platform::TMouseButton;
  struct Case {
    const char* name;
    bool keyboard;
    std::function<void(TFormEvents&)> down, up;
  };
  const Case cases[] = {
      {"left button", false, [](TFormEvents& f) { f.FormMouseDown(TMouseButton::Left); },
       [](TFormEvents& f) { f.FormMouseUp(TMouseButton::Left); }},
      {"Space", true, [](TFormEvents& f) { f.FormKeyDown(vk::Space); }, [](TFormEvents& f) { f.FormKeyUp(vk::Space); }},
  };
  TFrameHooks hooks;
  hooks.RunScene = RunScene;
  game.Startup.FirstActivation = false;
  for (const Case& c : cases) {
    game.Settings.Keyboard = c.keyboard;
    game.SceneState.Scene = SceneTitle;
    game.Input.PointerX = 150;
    game.Input.PointerY = 164;  // "Option"
    clock.Queue(c.down);
    clock.Queue(c.up);
    RunFrame(game, form, hooks);  // the messages come while this frame waits
    RunFrame(game, form, hooks);
    EXPECT_EQ(game.SceneState.Scene, SceneOptions) << c.name;
    RunFrame(game, form, hooks);
    EXPECT_FALSE(game.Input.LeftDown) << c.name << ": the release landed after the frame";
  }
}

// In play as in the menus: a press and release in one frame's messages launch the ball
// from the serve, with the button or with Space in keyboard mode.
TEST(FrameLoopInPlay, APressAndReleaseInOneFramesMessagesLaunchesTheBall) {
  const auto dir = test::CopyGameDirectory("ShortPressLaunches");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  using platform::TFormEvents;
  using platform::TMouseButton;
  for (const bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "Space" : "left button");
    platform::TNullPlatform platform;
    TGame game{platform};
    TForm form{game};
    ASSERT_TRUE(test::StartUp(game, form, dir));
    game.Startup.FirstActivation = false;
    std::string error;
    ASSERT_TRUE(WarpTo(game, "2424v03", 1, error)) << error;
    game.Settings.Keyboard = keyboard;
    TFrameHooks hooks;
    hooks.RunScene = RunScene;
    for (std::int32_t f = 0; f < 600 && game.SceneState.Scene != SceneServe; ++f) RunFrame(game, form, hooks);
    ASSERT_EQ(game.SceneState.Scene, SceneServe);
    RunFrame(game, form, hooks);
    ASSERT_EQ(game.SceneState.Scene, SceneServe) << "the serve waits for a press";
    auto& clock = platform.NullSystem();
    if (keyboard) {
      clock.Queue([](TFormEvents& f) { f.FormKeyDown(vk::Space); });
      clock.Queue([](TFormEvents& f) { f.FormKeyUp(vk::Space); });
    } else {
      clock.Queue([](TFormEvents& f) { f.FormMouseDown(TMouseButton::Left); });
      clock.Queue([](TFormEvents& f) { f.FormMouseUp(TMouseButton::Left); });
    }
    RunFrame(game, form, hooks);  // the messages come while this frame waits
    RunFrame(game, form, hooks);
    EXPECT_EQ(game.SceneState.Scene, ScenePlay);
    EXPECT_FALSE(game.Input.LeftDown);
  }
}

TEST_F(FrameLoop, ReleasesWaitOnlyForAPressNoFrameHasSeen) {
  using platform::TMouseButton;
  TFrameHooks hooks;
  // Held across a frame: the release acts at once and ends the repeat.
  form.FormMouseDown(TMouseButton::Right);
  RunFrame(game, form, hooks);
  game.Input.HoldFrames = 30;
  form.FormMouseUp(TMouseButton::Right);
  EXPECT_FALSE(game.Input.RightDown);
  EXPECT_EQ(game.Input.HoldFrames, 0);
  // Down, up and down again before a frame: still held after it.
  form.FormMouseDown(TMouseButton::Left);
  form.FormMouseUp(TMouseButton::Left);
  form.FormMouseDown(TMouseButton::Left);
  RunFrame(game, form, hooks);
  RunFrame(game, form, hooks);
  EXPECT_TRUE(game.Input.LeftDown);
}

TEST_F(FrameLoop, TextInputIsOnOnlyWhileTheSceneTakesTypedText) {
  TFrameHooks hooks;
  for (const auto& [scene, on] : {std::pair{SceneNameEntry, true}, std::pair{SceneTitle, false}}) {
    game.SceneState.Scene = scene;
    RunFrame(game, form, hooks);
    EXPECT_EQ(clock.TextInput(), on) << int{scene};
  }
}

// Two games in lockstep, from the title through the menus, or from a stage
// start through the serve, play, misses and pauses, with and without a wall:
// one with its back surface scribbled over before every frame. What the
// frame's clear leaves alone must be drawn over, so the pictures stay the same.
TEST(FrameClear, WhatTheClearLeavesIsAlwaysDrawnOver) {
  const auto dir = test::CopyGameDirectory("FrameClearLeavesNothingBehind");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  struct Case {
    bool warp;
    std::int32_t wall;
    std::int32_t frames;
    bool covers;  // some frames leave part of the clear out
  };
  for (const Case c : {Case{false, 1, 2500, true}, Case{true, 1, 6000, true}, Case{true, 0, 800, false}}) {
    SCOPED_TRACE(testing::Message() << (c.warp ? "a stage" : "the title") << ", BackWall " << c.wall);
    struct TRun {
      platform::TNullPlatform Platform;
      TGame Game{Platform};
      TForm Form{Game};
    };
    TRun runs[2];
    std::vector<std::unique_ptr<TAutoplayDriver>> autoplay;
    std::vector<TTick> ticks;
    for (TRun& r : runs) {
      ASSERT_TRUE(test::StartUp(r.Game, r.Form, dir));
      r.Game.Settings.BackWall = c.wall;
      r.Game.Startup.FirstActivation = false;  // keys count from the start
      SeedGenerators(r.Game, 7);
      autoplay.push_back(std::make_unique<TAutoplayDriver>(r.Game, 11));
      r.Game.InputDevice = autoplay.back().get();
      std::string error;
      if (c.warp) {
        ASSERT_TRUE(WarpTo(r.Game, "2424v03", 0, error)) << error;
      }
      ticks.push_back(
          TTick{r.Game, r.Form, r.Form, ProgramFrameHooks(nullptr, nullptr), nullptr, autoplay.back().get()});
    }
    std::mt19937 scribble(3);
    std::int32_t covered = 0;
    for (std::int32_t f = 0; f < c.frames; ++f) {
      for (std::uint16_t& p : runs[1].Game.Graphics.BackSurface.Pixels()) p = static_cast<std::uint16_t>(scribble());
      covered += SceneCoverArea(runs[0].Game).Width() > 0;
      // Now and then an Escape: the pause, and back.
      const bool escape = c.warp && f % 1000 == 299;
      for (std::size_t i = 0; i < 2; ++i) {
        if (escape) runs[i].Form.FormKeyDown(vk::Escape);
        ASSERT_TRUE(RunTick(ticks[i]));
        if (escape) runs[i].Form.FormKeyUp(vk::Escape);
      }
      ASSERT_EQ(runs[0].Game.SceneState.Scene, runs[1].Game.SceneState.Scene) << "frame " << f;
      ASSERT_EQ(runs[0].Game.Graphics.BackSurface.Pixels(), runs[1].Game.Graphics.BackSurface.Pixels())
          << "frame " << f << " in scene " << int{runs[0].Game.SceneState.Scene};
    }
    EXPECT_EQ(covered > c.frames / 3, c.covers) << covered << " frames skip part of the clear";
  }
}

}  // namespace
}  // namespace tabi
