// The options screen over a fresh game: coded sheets, a mixer and a music
// player that record what they are asked, a scratch game directory, and
// clicks at pointer positions.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "audio/fakes.h"
#include "content/fixtures.h"
#include "content/settings_file.h"
#include "frontend/menu.h"
#include "frontend/options.h"
#include "frontend/screens.h"
#include "game/setup.h"
#include "platform/null/null_platform.h"
#include "render/fixture.h"

namespace tabi::testing {

class TRecordingPlatform final : public platform::TPlatform {
 public:
  platform::TDisplay& Display() override { return Screen; }
  platform::TInput& Input() override { return Device; }
  platform::TSystem& System() override { return Clock; }
  platform::TTextService& Text() override { return *TextService; }
  platform::TMixer& Mixer() override { return Sounds; }
  platform::TMusicPlayer& Music() override { return Player; }

  platform::TNullDisplay Screen;
  platform::TNullInput Device;
  platform::TNullSystem Clock;
  std::unique_ptr<platform::TTextService> TextService = platform::MakeNullTextService();
  TFakeMixer Sounds;
  TFakeMusicPlayer Player;
};

struct OptionsScreen : ::testing::Test {
  TTempDir Dir;
  TRecordingPlatform Platform;
  TGame Game{Platform};

  OptionsScreen() {
    Game.Dirs = PortableGameDirs(Dir.Path());
    Game.Settings = DefaultSettings(Game.Dirs.Game);
    Game.Settings.ChipHelp = false;  // keeps the picture under the items plain
    for (TSurface* s : {&Game.Graphics.FontSheet, &Game.Graphics.BlockSheet, &Game.Graphics.GaugeSheet,
                        &Game.Graphics.EffectSheet, &Game.Graphics.BigFontSheet})
      test::Encode(*s);
    SetSheetKeys(Game.Graphics);
    InitGameState(Game.Playfield, Game.Session);
  }

  // Opened as the title (which stops the music) or the pause menu opens it.
  void Open(std::uint8_t mode) {
    Game.Session.Mode = mode;
    TScreen screen = MakeScreen(Game);
    OpenOptions(screen);
    if (mode == ModeTitle) StopMusic(screen);
  }
  // One frame of the screen, on a cleared picture as the main loop gives it.
  void Frame() {
    Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, Game.Startup.BackColorPixel);
    TScreen screen = MakeScreen(Game);
    SceneOptionsFrame(screen);
  }
  // A press of the left (or right) button at a pointer position, released after the frame.
  void Click(std::int32_t x, std::int32_t y, bool left = true) {
    auto& in = Game.Input;
    in.PointerX = x, in.PointerY = y;
    in.LeftDown = left, in.RightDown = !left, in.HoldFrames = 0;
    Frame();
    in.LeftDown = in.RightDown = false, in.HoldFrames = 0;
  }
  // The value item on a text row of the current page.
  void ClickRow(std::int32_t row, bool left = true) { Click(100, 8 * row + 3, left); }
  void ClickTab(std::int32_t page) {
    static constexpr std::int32_t X[] = {20, 92, 164, 220};
    Click(X[page], 27);
  }
  // The mixer's volume calls, one per sound played.
  std::vector<std::int32_t> Volumes() const {
    std::vector<std::int32_t> v;
    for (const auto& c : Platform.Sounds.Calls)
      if (c.Op == "volume") v.push_back(c.Value);
    return v;
  }
  std::vector<std::int32_t> Waves() const {
    std::vector<std::int32_t> v;
    for (const auto& c : Platform.Sounds.Calls)
      if (c.Op == "assign") v.push_back(c.Value);
    return v;
  }
  std::string IniPath() const { return SettingsFilePath(Game.Dirs.Config); }
};

}  // namespace tabi::testing
