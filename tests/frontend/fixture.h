// A whole game over the null platform with the real sheets and the bundled
// themes in a game directory of its own, for driving the menu screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/scenes.h"
#include "app/startup.h"
#include "audio/fakes.h"
#include "content/settings_file.h"
#include "platform/null/null_platform.h"
#include "render/primitives.h"

namespace tabi::test {

namespace fs = std::filesystem;

struct TScreenFixture : ::testing::Test {
  fs::path Dir;
  platform::TNullPlatform Platform;
  testing::TFakeMixer Sounds;
  TGame Game{Platform};
  TForm Form{Game};

  void SetUp() override {
    Platform.UseMixer(Sounds);
    Dir = fs::path(TABI_BINARY_DIR) / "test-screens" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "." +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    for (const char* sub : {"data", "stage"}) {
      fs::copy(fs::path(TABI_GAME_DIR) / sub, Dir / sub, fs::copy_options::recursive);
    }
    Game.Dirs = PortableGameDirs(Dir.string() + "/");
    Game.Settings = DefaultSettings(Game.Dirs.Game);
    std::string error;
    ASSERT_TRUE(LoadSheets(Game.Graphics, Game.Dirs.Game, error)) << error;
    ScanThemes(Game.Dirs, Game.ThemeCatalogue, Game.Theme);
    Game.Startup.FirstActivation = false;
    Game.Startup.DisplayReady = true;
    Game.SceneState.Fps = 60;
  }

  // One frame of the current scene: the poll, the frame function, the presses seen.
  void Frame() {
    PollDevice(Game);
    Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
    RunScene(Game);
    InputFrameSeen(Game.Input);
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
  // The sounds played, in order (the mixer's wave for each).
  std::vector<std::int32_t> Waves() const {
    std::vector<std::int32_t> v;
    for (const auto& c : Sounds.Calls)
      if (c.Op == "assign") v.push_back(c.Value);
    return v;
  }

  // Whether the picture shows text at the cell: drawing it again changes
  // nothing, and the cells are not empty.
  ::testing::AssertionResult ShowsText(const std::string& text, std::int32_t col, std::int32_t row) {
    auto& pixels = Game.Graphics.BackSurface.Pixels();
    const std::vector<std::uint16_t> before = pixels;
    PutText(Game.Graphics, text, col, row);
    const bool same = pixels == before;
    pixels = before;
    if (!same) return ::testing::AssertionFailure() << "\"" << text << "\" is not at (" << col << ", " << row << ")";
    TGraphics blank;
    blank.FontSheet = Game.Graphics.FontSheet;
    blank.BackSurface.Fill(TRect{0, 0, 320, 240}, 0x0841);
    const std::vector<std::uint16_t> empty = blank.BackSurface.Pixels();
    PutText(blank, text, col, row);
    if (blank.BackSurface.Pixels() == empty) return ::testing::AssertionSuccess();  // text of blanks only
    for (std::int32_t y = 8 * row; y < 8 * row + 8; ++y) {
      for (std::int32_t x = 8 * col; x < 8 * (col + static_cast<std::int32_t>(text.size())); ++x) {
        if (blank.BackSurface.ReadPixel(x, y) != 0x0841 && At(x, y) != blank.BackSurface.ReadPixel(x, y))
          return ::testing::AssertionFailure() << "\"" << text << "\" is not at (" << col << ", " << row << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

// The events raised, in order.
class TEventLog final : public TEventSink {
 public:
  std::vector<std::int32_t> Events;
  void SendEventScript(std::int32_t event) override { Events.push_back(event); }
};

}  // namespace tabi::test
