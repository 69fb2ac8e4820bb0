// The form's handlers and the pointer: what each key and button sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/form.h"
#include "app/main_loop.h"
#include "content/settings_file.h"
#include "frontend/menu.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

// Calls the form's handlers directly, with no window, and reads what they leave in the game's
// input flags, settings, start-up state and the null platform. The form works on the game and the
// game on the platform, so the members must be declared in that order. SetUp clears
// FirstActivation because keys are ignored while it is set. A press counts as seen only after
// InputFrameSeen, so tests that check a release call it first. Pointer tests run PollDevice and
// then UpdatePointer, as one frame's worth of motion.
struct FormFixture : ::testing::Test {
  platform::TNullPlatform platform;
  TGame game{platform};
  TForm form{game};
  void SetUp() override { game.Startup.FirstActivation = false; }
};

TEST_F(FormFixture, KeysAreIgnoredUntilTheFirstActivation) {
  // Puts back the state SetUp cleared; the second Escape gets through only because FormActivate
  // ends it.
  game.Startup.FirstActivation = true;
  form.FormKeyDown(vk::Escape);
  EXPECT_FALSE(game.Input.BackRequest);
  form.FormActivate();
  form.FormKeyDown(vk::Escape);
  EXPECT_TRUE(game.Input.BackRequest);
}

TEST_F(FormFixture, SpaceIsTheLeftButtonOnlyInKeyboardMode) {
  form.FormKeyDown(vk::Space);
  EXPECT_FALSE(game.Input.LeftDown);
  game.Settings.Keyboard = true;
  form.FormKeyDown(vk::Space);
  EXPECT_TRUE(game.Input.LeftDown);
  // Stands in for a frame that saw the press. Without it the release would be held back and
  // LeftDown would still be true below.
  InputFrameSeen(game.Input);
  // A count other than zero, so that the reset on release shows.
  game.Input.HoldFrames = 12;
  form.FormKeyUp(vk::Space);
  EXPECT_FALSE(game.Input.LeftDown);
  EXPECT_EQ(game.Input.HoldFrames, 0);
}

TEST_F(FormFixture, AnyButtonUpEndsTheRepeat) {
  form.FormMouseDown(platform::TMouseButton::Left);
  form.FormMouseDown(platform::TMouseButton::Right);
  InputFrameSeen(game.Input);  // a frame saw both presses
  // Both buttons share this one count: letting go of the right one zeroes it although the left is
  // still held.
  game.Input.HoldFrames = 40;
  form.FormMouseUp(platform::TMouseButton::Right);
  EXPECT_TRUE(game.Input.LeftDown);
  EXPECT_FALSE(game.Input.RightDown);
  EXPECT_EQ(game.Input.HoldFrames, 0);
}

TEST_F(FormFixture, ToggleKeys) {
  form.FormKeyDown('K');
  form.FormKeyDown('I');
  form.FormKeyDown('T');
  EXPECT_TRUE(game.Settings.Keyboard);
  EXPECT_TRUE(game.Settings.ScanLine);
  EXPECT_TRUE(game.Settings.ShowTime);
}

// M is tried on the title because it would select 6; a key for item 0 could not be told from an
// ignored one.
TEST_F(FormFixture, ItemKeysOnlyDuringServeAndPlay) {
  game.SceneState.Scene = SceneTitle;
  form.FormKeyDown('M');
  EXPECT_EQ(game.Playfield.SelectedItem, 0);
  game.SceneState.Scene = SceneServe;
  form.FormKeyDown('M');
  EXPECT_EQ(game.Playfield.SelectedItem, 6);
  EXPECT_EQ(game.Playfield.ItemSelectFlash, 1);
  game.SceneState.Scene = ScenePlay;
  form.FormKeyDown('C');
  EXPECT_EQ(game.Playfield.SelectedItem, 2);
}

TEST_F(FormFixture, F11AndF12OnlyInAWindow) {
  game.Settings.WindowMode = false;
  game.SceneState.Scene = ScenePlay;
  form.FormKeyDown(vk::F11);
  form.FormKeyDown(vk::F12);
  EXPECT_FALSE(game.Input.BackRequest);
  EXPECT_FALSE(game.Startup.CursorReleased);
  game.Settings.WindowMode = true;
  form.FormKeyDown(vk::F12);
  EXPECT_TRUE(game.Startup.CursorReleased);
  EXPECT_TRUE(platform.NullSystem().CursorReleased());
  // The second F12 takes the cursor back, so the release checked at the end can only come from
  // F11.
  form.FormKeyDown(vk::F12);
  EXPECT_FALSE(platform.NullSystem().CursorReleased());
  form.FormKeyDown(vk::F11);  // pauses the game before minimising
  EXPECT_TRUE(game.Input.BackRequest);
  EXPECT_TRUE(game.Startup.CursorReleased);
}

TEST_F(FormFixture, DeactivationFreesTheCursor) {
  form.AppDeactivate();
  // The game's flag and the system's cursor are two separate states that must change together.
  EXPECT_TRUE(game.Startup.CursorReleased);
  EXPECT_TRUE(platform.NullSystem().CursorReleased());
}

// However the pointer was freed, a click into the window takes it back and presses nothing;
// the next click presses.
TEST_F(FormFixture, AClickIntoTheWindowTakesThePointerBack) {
  using platform::TMouseButton;
  // F11 and F12 do nothing in full screen, so the first two ways need the window.
  game.Settings.WindowMode = true;
  const std::pair<const char*, std::function<void()>> frees[] = {
      {"F11", [&] { form.FormKeyDown(vk::F11); }},
      {"F12", [&] { form.FormKeyDown(vk::F12); }},
      {"a switch away", [&] { form.AppDeactivate(); }},
  };
  for (const auto& [how, free] : frees) {
    free();
    ASSERT_TRUE(platform.NullSystem().CursorReleased()) << how;
    // This click only takes the pointer back. Its release follows before the next press, so that
    // the second click is a complete one.
    form.FormMouseDown(TMouseButton::Left);
    EXPECT_FALSE(game.Input.LeftDown) << how;
    form.FormMouseUp(TMouseButton::Left);
    EXPECT_FALSE(game.Startup.CursorReleased) << how;
    EXPECT_FALSE(platform.NullSystem().CursorReleased()) << how;
    form.FormMouseDown(TMouseButton::Left);
    EXPECT_TRUE(game.Input.LeftDown) << how;
    // Lets the release act at once. Otherwise LeftDown would stay set and fail the next round's
    // check that the first click presses nothing.
    InputFrameSeen(game.Input);
    form.FormMouseUp(TMouseButton::Left);
  }
}

TEST_F(FormFixture, LosingTheFocusPausesOnlyAGameInPlayOrServing) {
  const struct {
    TScene Scene;
    bool Pauses;
  } cases[] = {{ScenePlay, true}, {SceneServe, true}, {SceneTitle, false}, {ScenePause, false}, {SceneMiss, false}};
  for (const auto& c : cases) {
    game.SceneState.Scene = c.Scene;
    // Without the reset, the request raised in SceneServe would still be set when SceneTitle
    // expects none.
    game.Input.BackRequest = false;
    form.AppDeactivate();
    EXPECT_EQ(game.Input.BackRequest, c.Pauses) << int{c.Scene};
  }
}

TEST_F(FormFixture, WindowSwitchOnlyWhenReady) {
  game.Startup.DisplayReady = false;
  form.FormKeyDown('W');
  EXPECT_FALSE(game.Settings.WindowMode);
  game.Startup.DisplayReady = true;
  form.FormKeyDown('W');
  EXPECT_TRUE(game.Settings.WindowMode);
  EXPECT_TRUE(platform.Display().IsWindowed());
  // The flag has to be set after the switch as well, or the next W would be ignored.
  EXPECT_TRUE(game.Startup.DisplayReady);
}

TEST_F(FormFixture, WindowSwitchRefusedOnADesktopOtherThan16Bits) {
  // The display is ready, so the refusal can only come from the desktop's depth.
  game.Startup.DisplayReady = true;
  game.Startup.DesktopBits = 32;
  form.FormKeyDown('W');
  EXPECT_FALSE(game.Settings.WindowMode);
}

// A resolution chosen on the options screen waits for the next start: W either way keeps
// the display the picture is placed for, so the picture stays whole.
TEST_F(FormFixture, WindowSwitchKeepsTheResolutionInUse) {
  game.Startup.DisplayReady = true;
  game.Startup.ActiveResolution = 0;
  game.Settings.VGA = 1;  // 640x480, chosen since the start
  game.Settings.Stretch = true;
  PlacePicture(game.Startup, game.Settings);
  game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0x07E0);
  for (const bool windowed : {true, false}) {
    form.FormKeyDown('W');
    ASSERT_EQ(platform.Display().IsWindowed(), windowed);
    PresentPicture(game);
    const auto& screen = platform.Display().ScreenBuffer();
    EXPECT_EQ(screen.Width(), 320);
    EXPECT_EQ(screen.Height(), 240);
    // The bottom right pixel has the fill colour only if the picture reaches the far corner of the
    // 320x240 screen.
    EXPECT_EQ(screen.ReadPixel(319, 239), 0x07E0) << "windowed " << windowed;
  }
}

// The game picks the window's opening size until the player sizes it; the
// player's size then goes to the window after every W and into block.ini.
TEST_F(FormFixture, ThePlayersWindowSizeOutlastsWAndTheRun) {
  namespace fs = std::filesystem;
  auto& display = platform.NullDisplay();
  game.Startup.DisplayReady = true;
  game.Settings.WindowMode = true;
  game.Settings.IntegerScale = true;
  SetDisplayMode(game);
  // Zero by zero means the player has not chosen a size yet.
  EXPECT_EQ(display.WindowSize(), (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_TRUE(display.WholeNumberScaling());
  // The resize comes through the message queue, as the player's own sizing would, and not from the
  // game's choice of opening size.
  platform.NullSystem().Queue([](platform::TFormEvents& f) { f.FormResize(1000, 700); });
  platform.System().ProcessMessages(form);
  // The run starts in a window, so the first W leaves it and the second returns; the size must
  // survive both.
  for (const bool windowed : {false, true}) {
    form.FormKeyDown('W');
    EXPECT_EQ(display.IsWindowed(), windowed);
    EXPECT_EQ(display.WindowSize(), (std::array<std::int32_t, 2>{1000, 700}));
  }
  const fs::path dir = fs::path(TABI_BINARY_DIR) / "test-runs" / "window-size";
  fs::remove_all(dir);
  fs::create_directories(dir);
  game.Dirs = PortableGameDirs(dir.string() + "/");
  ASSERT_TRUE(WriteSettings(game.Dirs, game.Settings));
  // Starts from the defaults and not from game.Settings, so the size can only have come from the
  // file.
  TSettings back = DefaultSettings(game.Dirs.Game);
  ReadSettings(game.Dirs, back, true);
  EXPECT_EQ(back.WindowWidth, 1000);
  EXPECT_EQ(back.WindowHeight, 700);
  fs::remove_all(dir);
}

TEST_F(FormFixture, ScreenshotsTakeTheFirstFreeNumber) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(TABI_BINARY_DIR) / "test-runs" / "screenshots";
  fs::remove_all(dir);
  fs::create_directories(dir);
  game.Dirs = PortableGameDirs(dir.string() + "/");
  // Larger than the 320x240 back surface, so the saved size tells which of the two was written.
  platform.Display().SetWindowedMode(640, 480);
  for (int i = 0; i < 3; ++i) form.FormKeyDown('P');
  for (const char* name : {"snap0.bmp", "snap1.bmp", "snap2.bmp"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_FALSE(fs::exists(dir / "snap3.bmp"));
  TSurface shot;
  ASSERT_TRUE(LoadBitmap(shot, (dir / "snap0.bmp").string()).Ok);
  EXPECT_EQ(shot.Width(), 640) << "the picture at the display's size";
  EXPECT_EQ(shot.Height(), 480);
  // Leaves a gap between 0 and 2: the next shot must fill it and not go on to 3.
  fs::remove(dir / "snap1.bmp");
  form.FormKeyDown('P');
  EXPECT_TRUE(fs::exists(dir / "snap1.bmp"));
  EXPECT_FALSE(fs::exists(dir / "snap3.bmp"));

  // Numbers 0 to 2 are taken again, so snap3.bmp is the file a shot would create if writing were
  // allowed.
  game.Dirs.WritesFiles = false;  // a watched demo
  form.FormKeyDown('P');
  EXPECT_FALSE(fs::exists(dir / "snap3.bmp"));
}

// PointerSpeed scales the mouse's motion, keeping what falls below a pixel for the next
// motion; the keyboard's two pixels a frame stay.
TEST_F(FormFixture, PointerSpeedScalesTheMouseMotion) {
  struct Case {
    std::int32_t speed;
    std::vector<std::int32_t> motions;  // X, one a frame
    std::int32_t endX;
  };
  // Each motion is scaled, cut toward zero, and the rest carried over. At 150, 3 gives 4.5: move
  // 4, keep 0.5; then -2 gives -3 + 0.5 = -2.5: move -2, ending at 160 + 4 - 2 = 162. At 50, three
  // motions of 1 add up to 1.5 and move one pixel. Speed 10 counts as 25, so 40 moves 10.
  const Case cases[] = {
      {100, {7, -3}, 164},     {200, {7, -3}, 168}, {50, {1, 1, 1}, 161},
      {50, {-1, -1, -1}, 159}, {150, {3, -2}, 162}, {10, {40}, 170},  // 10 is below the range: 25
  };
  for (const Case& c : cases) {
    game.Settings.PointerSpeed = c.speed;
    // Fresh flags put the pointer back at X 160, from which every endX is counted.
    game.Input = TInputFlags{};
    for (const std::int32_t dx : c.motions) {
      platform.NullInput().AddMouseMotion(dx, 0, 0);
      PollDevice(game);
      TScreen screen = MakeScreen(game);
      UpdatePointer(screen);
    }
    EXPECT_EQ(game.Input.PointerX, c.endX) << c.speed << " " << c.motions.size();
  }
  game.Settings.Keyboard = true;
  platform.NullInput().SetKeyboard(1, 0);
  PollDevice(game);
  TScreen screen = MakeScreen(game);
  UpdatePointer(screen);
  // The pointer stood at 170 after the last case and PointerSpeed is still 10, yet the key moves
  // it the full two pixels.
  EXPECT_EQ(game.Input.PointerX, 172);
}

TEST_F(FormFixture, PointerClampsAndFollowsTheDevice) {
  struct Case {
    bool keyboard;
    std::int32_t kx, ky, mx, my;
    std::int32_t startX, startY, endX, endY;
  };
  // The sum is clamped to 0..319 across and 0..239 down, each axis by itself: 160 + 500 stops at
  // 319 while 120 - 7 gives 113. In the last row 1 - 2 stops at 0 and X stays at 1.
  const Case cases[] = {
      {false, 0, 0, 500, -7, 160, 120, 319, 113},  // past the right edge
      {false, 0, 0, -3, 400, 2, 120, 0, 239},
      {true, -1, 1, 0, 0, 160, 120, 158, 122},  // two pixels a frame
      {true, 0, -1, 0, 0, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    game.Settings.Keyboard = c.keyboard;
    game.Input.PointerX = c.startX;
    game.Input.PointerY = c.startY;
    platform.NullInput().SetKeyboard(c.kx, c.ky);
    platform.NullInput().AddMouseMotion(c.mx, c.my, 0);
    PollDevice(game);
    TScreen screen = MakeScreen(game);
    UpdatePointer(screen);
    EXPECT_EQ(game.Input.PointerX, c.endX);
    EXPECT_EQ(game.Input.PointerY, c.endY);
  }
}

}  // namespace
}  // namespace tabi
