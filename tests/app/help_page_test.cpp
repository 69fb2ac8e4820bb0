// The help page over the running game: two games on the same input, one of
// them opening the help for a while (and being pressed, clicked, typed at and
// moved meanwhile), end in the same state and the same picture.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/dump_state.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/warp.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

using platform::TMouseButton;

struct TRun {
  platform::TNullPlatform Platform;
  TGame Game{Platform};
  TForm Form{Game};
  std::optional<TTick> Tick;
};

struct HelpPage : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    // One directory a test: ctest runs them side by side.
    dir = test::CopyGameDirectory(std::string("HelpPage.") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  }
  bool Start(TRun& r, bool warp) {
    if (!test::StartUp(r.Game, r.Form, dir)) return false;
    r.Game.Startup.FirstActivation = false;
    SeedGenerators(r.Game, 5);
    std::string error;
    if (warp && !WarpTo(r.Game, "hanabi", 1, error)) return false;
    r.Tick.emplace(TTick{r.Game, r.Form, r.Form, ProgramFrameHooks(nullptr, nullptr), nullptr, nullptr});
    return true;
  }
};

// The same input for both games, by the frame of the game (help frames not counted):
// clicks now and then (the launch, items), the mouse to and fro, an Escape.
void GameInput(TRun& r, std::int32_t frame, std::int32_t escapeAt) {
  if (frame % 45 == 10) r.Form.FormMouseDown(TMouseButton::Left);
  if (frame % 45 == 11) r.Form.FormMouseUp(TMouseButton::Left);
  r.Platform.NullInput().AddMouseMotion(frame % 80 < 40 ? 3 : -3, frame % 7 - 3, 0);
  if (frame == escapeAt) r.Form.FormKeyDown(vk::Escape);
  if (frame == escapeAt + 1) r.Form.FormKeyUp(vk::Escape);
}

// What the help page is given while open: all of it must leave the game alone.
void InputToTheHelp(TRun& r, std::int32_t frame) {
  TForm& f = r.Form;
  switch (frame % 12) {
    case 0: f.FormMouseDown(TMouseButton::Left); break;
    case 1: f.FormMouseUp(TMouseButton::Left); break;
    case 2: f.FormMouseDown(TMouseButton::Right); break;
    case 3: f.FormMouseUp(TMouseButton::Right); break;
    case 4:
      f.FormKeyDown('Z');
      f.FormKeyUp('Z');
      break;
    case 5:
      f.FormKeyDown('K');
      f.FormKeyUp('K');
      break;
    case 6:
      f.FormKeyDown(vk::Space);
      f.FormKeyUp(vk::Space);
      break;
    case 7:
      f.FormKeyDown(vk::Tab);
      f.FormKeyUp(vk::Tab);
      break;
    case 8: f.FormText("AB"); break;
    case 9:
      f.FormKeyDown('I');
      f.FormKeyDown('T');
      break;
    default: break;
  }
  r.Platform.NullInput().AddMouseMotion(17, -9, 1);
}

TEST_F(HelpPage, OpenAndClosedLeavesTheGameAsIfItHadNeverOpened) {
  const struct {
    const char* Where;
    bool Warp;
    std::int32_t EscapeAt;  // the game's own Escape (the pause), -1: none
    std::int32_t OpenAt;    // the help opens after the first frame from this one in Scene
    std::int32_t CloseKey;
    TScene Scene;  // where the help opens
  } cases[] = {
      {"in play", true, -1, 260, vk::Escape, ScenePlay},
      {"in the pause menu", true, 200, 260, vk::F1, ScenePause},
      {"during the stage start", true, -1, 30, vk::Escape, SceneStageStart},
      {"while serving", true, -1, 0, vk::F1, SceneServe},
      {"in a menu", false, -1, 30, vk::Escape, SceneThemeSelect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    TRun plain, helped;
    ASSERT_TRUE(Start(plain, c.Warp));
    ASSERT_TRUE(Start(helped, c.Warp));
    constexpr std::int32_t Frames = 420, HelpFrames = 50;
    bool opened = false;
    for (std::int32_t f = 0; f < Frames; ++f) {
      GameInput(plain, f, c.EscapeAt);
      ASSERT_TRUE(RunTick(*plain.Tick));
      GameInput(helped, f, c.EscapeAt);
      ASSERT_TRUE(RunTick(*helped.Tick));
      const TScene scene = helped.Game.SceneState.Scene;
      if (opened || f < c.OpenAt || scene != c.Scene) continue;
      opened = true;
      helped.Form.FormKeyDown(vk::F1);
      helped.Form.FormKeyUp(vk::F1);
      for (std::int32_t h = 0; h < HelpFrames; ++h) {
        ASSERT_TRUE(helped.Game.Help.Open);
        InputToTheHelp(helped, h);
        ASSERT_TRUE(RunTick(*helped.Tick));
      }
      helped.Form.FormKeyUp('I');
      helped.Form.FormKeyUp('T');
      helped.Form.FormKeyDown(c.CloseKey);
      helped.Form.FormKeyUp(c.CloseKey);
      EXPECT_FALSE(helped.Game.Help.Open);
      EXPECT_EQ(helped.Game.SceneState.Scene, scene);
      // Back where it was, the picture too, before the next frame draws.
      EXPECT_EQ(helped.Game.Graphics.BackSurface.Pixels(), plain.Game.Graphics.BackSurface.Pixels());
    }
    ASSERT_TRUE(opened);
    const TGame &a = plain.Game, &b = helped.Game;
    // The same game; the frame loop ran the help's frames besides.
    EXPECT_EQ(a.FramesRun + HelpFrames, b.FramesRun);
    std::string dumpA = DumpState(a), dumpB = DumpState(b);
    for (std::string* d : {&dumpA, &dumpB}) {
      const std::size_t at = d->find("  \"Frames\": ");
      ASSERT_NE(at, std::string::npos);
      d->erase(at, d->find('\n', at) + 1 - at);
    }
    EXPECT_EQ(dumpA, dumpB);
    EXPECT_EQ(a.Graphics.BackSurface.Pixels(), b.Graphics.BackSurface.Pixels());
    EXPECT_EQ(a.SceneState.AnimCounter, b.SceneState.AnimCounter);
    EXPECT_EQ(a.SceneState.SceneTimer, b.SceneState.SceneTimer);
    EXPECT_EQ(a.Input.PointerX, b.Input.PointerX);
    EXPECT_EQ(a.Input.PointerY, b.Input.PointerY);
    EXPECT_EQ(a.Input.LeftDown, b.Input.LeftDown);
    EXPECT_EQ(a.Input.BackRequest, b.Input.BackRequest);
    EXPECT_EQ(a.Settings.Keyboard, b.Settings.Keyboard);
    EXPECT_EQ(a.Settings.ScanLine, b.Settings.ScanLine);
    EXPECT_EQ(a.Settings.ShowTime, b.Settings.ShowTime);
    EXPECT_EQ(a.Session.PlayTime, b.Session.PlayTime);
  }
}

// F1 opens it from any scene; its keys turn the pages both ways and wrap.
TEST_F(HelpPage, F1OpensAndTheKeysTurnThePages) {
  TRun r;
  ASSERT_TRUE(Start(r, true));
  r.Form.FormKeyDown(vk::F1);
  ASSERT_TRUE(r.Game.Help.Open);
  const struct {
    std::int32_t Key;
    std::int32_t Page;
  } steps[] = {{vk::Right, 1}, {vk::Next, 2}, {vk::Return, 3},  {vk::Down, 0},     {vk::Left, 3}, {vk::Prior, 2},
               {'Z', 2},       {vk::Up, 1},   {vk::PadLeft, 0}, {vk::PadRight, 1}, {vk::Tab, 2}};
  for (const auto& s : steps) {
    r.Form.FormKeyDown(s.Key);
    r.Form.FormKeyUp(s.Key);
    EXPECT_EQ(r.Game.Help.Page, s.Page) << s.Key;
  }
  r.Form.FormKeyDown(vk::Shift);
  r.Form.FormKeyDown(vk::Tab);
  EXPECT_EQ(r.Game.Help.Page, 1) << "Shift+Tab";
  r.Form.FormKeyUp(vk::Shift);
  r.Form.FormMouseDown(TMouseButton::Right);
  EXPECT_EQ(r.Game.Help.Page, 0);
  r.Form.FormMouseDown(TMouseButton::Left);
  EXPECT_EQ(r.Game.Help.Page, 1);
  r.Form.FormKeyDown(vk::Escape);
  EXPECT_FALSE(r.Game.Help.Open);
  EXPECT_FALSE(r.Game.Input.BackRequest) << "the Escape that closes the help does not also pause";
  // It opens again on the page it was left on.
  r.Form.FormKeyUp(vk::Escape);
  r.Form.FormKeyDown(vk::F1);
  EXPECT_EQ(r.Game.Help.Page, 1);
}

// A held key repeats its key-down: the key that opened or closed the page
// acts again only after it was let go, so a held F1 does not flicker and a
// held Esc does not pause the game it gave back.
TEST_F(HelpPage, AHeldKeyOpensOrClosesOnce) {
  TRun r;
  ASSERT_TRUE(Start(r, true));
  r.Form.FormKeyDown(vk::F1);
  r.Form.FormKeyDown(vk::F1);
  EXPECT_TRUE(r.Game.Help.Open);
  r.Form.FormKeyUp(vk::F1);
  r.Form.FormKeyDown(vk::Escape);
  r.Form.FormKeyDown(vk::Escape);
  EXPECT_FALSE(r.Game.Help.Open);
  EXPECT_FALSE(r.Game.Input.BackRequest);
  r.Form.FormKeyUp(vk::Escape);
  r.Form.FormKeyDown(vk::Escape);
  EXPECT_TRUE(r.Game.Input.BackRequest) << "a new Escape acts as ever";
  // Arrows repeat through the pages.
  r.Form.FormKeyDown(vk::F1);
  r.Form.FormKeyUp(vk::F1);
  const std::int32_t page = r.Game.Help.Page;
  r.Form.FormKeyDown(vk::Right);
  r.Form.FormKeyDown(vk::Right);
  EXPECT_EQ(r.Game.Help.Page, (page + 2) % HelpPages);
}

}  // namespace
}  // namespace tabi
