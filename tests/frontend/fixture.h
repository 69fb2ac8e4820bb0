// A whole game over the null platform with the real sheets and the bundled
// themes in a game directory of its own, for driving the menu screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/form.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "content/settings_file.h"
#include "platform/null/null_platform.h"
#include "render/primitives.h"

namespace tabi::test {

namespace fs = std::filesystem;

struct TScreenFixture : ::testing::Test {
  fs::path Dir;
  platform::TNullPlatform Platform;
  TGame Game{Platform};
  TForm Form{Game};

  void SetUp() override {
    Dir = fs::path(TABI_BINARY_DIR) / "test-screens" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "." +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    for (const char* sub : {"data", "stage"}) {
      fs::copy(fs::path(TABI_GAME_DIR) / sub, Dir / sub, fs::copy_options::recursive);
    }
    Game.AppDir = Dir.string() + "/";
    Game.Settings = DefaultSettings(Game.AppDir);
    std::string error;
    ASSERT_TRUE(LoadSheets(Game.Graphics, Game.AppDir, error)) << error;
    ScanThemes(Game.AppDir, Game.ThemeCatalogue, Game.Theme);
    Game.Startup.FirstActivation = false;
    Game.Startup.DisplayReady = true;
    Game.SceneState.Fps = 60;
  }

  // One frame of the current scene: the poll and the frame function.
  void Frame() {
    PollDevice(Game);
    Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
    RunScene(Game);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void PointAt(std::int32_t x, std::int32_t y) {
    Game.Input.PointerX = x;
    Game.Input.PointerY = y;
  }
  void Press() { Form.FormMouseDown(platform::TMouseButton::Left); }
  void Release() { Form.FormMouseUp(platform::TMouseButton::Left); }
  // A click inside one frame, as the game sees a quick one.
  void ClickAt(std::int32_t x, std::int32_t y) {
    PointAt(x, y);
    Press();
    Frame();
    Release();
  }
  void Enter(TScene scene) { Game.SceneState.Scene = scene; }
  TScene Scene() const { return Game.SceneState.Scene; }
  std::uint16_t At(std::int32_t x, std::int32_t y) const { return Game.Graphics.BackSurface.ReadPixel(x, y); }
};

}  // namespace tabi::test
