// A whole game state over the null platform with a small theme built in the
// test, for driving the screens around play frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"
#include "app/scenes.h"
#include "game/setup.h"
#include "platform/null/null_platform.h"
#include "render/fixture.h"  // Code: sheets whose pixels name their places

namespace tabi::test {

class TEventRecorder final : public TEventSink {
 public:
  void SendEventScript(std::int32_t event) override { Sent.push_back(event); }
  std::vector<std::int32_t> Sent;
};

class FlowFixture : public ::testing::Test {
 public:
  FlowFixture() {
    Game.Dirs = PortableGameDirs("/nonexistent-tabiwaru-flow/");
    Game.EventSink = &Events;
    InitGameState(Game.Playfield, Game.Session);
    Game.Random.Seed(4242);
    Game.ThemeCatalogue.Entries.push_back(TThemeInfo{"flow.bt2", "author", "title", 15, "/nonexistent-tabiwaru-flow/"});
    Game.Theme.LastStage = 15;
    Game.RecordBook = DefaultRecordBook();
    Game.Settings.FrameRoop = -1;
  }

  TScreen Screen() { return MakeScreen(Game); }
  TSceneState& Scene() { return Game.SceneState; }
  TSession& Session() { return Game.Session; }
  TPlayfield& Playfield() { return Game.Playfield; }
  TInputFlags& Input() { return Game.Input; }

  void SetLastStage(std::int32_t last) { Game.ThemeCatalogue.Entries[0].LastStage = last; }
  // A block of stage s of the theme.
  void Block(std::int32_t s, std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant = 0,
             std::int32_t shape = ShapeSingle) {
    Game.Theme.Kinds[s][x][y] = static_cast<std::int8_t>(kind);
    Game.Theme.Variants[s][x][y] = static_cast<std::int8_t>(variant);
    Game.Theme.Shapes[s][x][y] = static_cast<std::int8_t>(shape);
  }
  // Every stage of the theme gets one plain block in the middle.
  void OneBlockEverywhere() {
    for (std::int32_t s = 0; s < StageCount; ++s)
      for (std::int32_t x = 0; x < GridColumns; ++x)
        for (std::int32_t y = 0; y < GridRows; ++y) Block(s, x, y, KindEmpty);
    for (std::int32_t s = 0; s < StageCount; ++s) Block(s, 12, 5, 0);
  }
  // A new game on stage (0-based) of the mode, at the stage start.
  void StartGame(std::uint8_t mode, std::int32_t stage = 0) {
    Session().Mode = mode;
    Session().Theme = 0;
    Session().Stage = stage;
    TScreen s = Screen();
    SetUpStage(s);
    ResetMovingObjects(Playfield());
    NewGame(Playfield(), Session());
    ResetSceneInput(Scene(), Input());
    Scene().Scene = SceneStageStart;
  }

  // One frame of the current scene, as the scene table runs it.
  void Frame() {
    TScreen s = Screen();
    FrameFunctionOf(Scene().Scene)(s);
  }
  void Frames(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) Frame();
  }
  // Frames until the scene is the one named; false after limit frames.
  bool RunUntil(TScene scene, std::int32_t limit = 1000) {
    for (std::int32_t i = 0; i < limit && Scene().Scene != scene; ++i) Frame();
    return Scene().Scene == scene;
  }
  // From the stage start to play: the fly-in, then a launch.
  void ToPlay() {
    ASSERT_TRUE(RunUntil(SceneServe));
    Input().LeftDown = true;
    Frame();
    ASSERT_EQ(Scene().Scene, ScenePlay);
  }
  // The main ball falls out in the next play frame.
  void DropMainBall() { Playfield().Balls[0] = TBall{10000, BallLostY + 100, 0, 300}; }
  // The last block breaks: the stage counts as cleared in the next play frame.
  void ClearStage() {
    for (std::int32_t x = 0; x < GridColumns; ++x)
      for (std::int32_t y = 0; y < GridRows; ++y) Playfield().Cells(x, y).Hits = -1;
    Playfield().BlocksLeft = 0;
  }
  // A confirm: a new press of the left button before the frame.
  void Click() {
    Input().LeftDown = true;
    Input().HoldFrames = 0;
  }
  void Release() {
    Input().LeftDown = false;
    Input().HoldFrames = 0;
  }
  void PointerAt(std::int32_t x, std::int32_t y) {
    Input().PointerX = x;
    Input().PointerY = y;
  }
  std::int32_t Count(TGameEvent e) const {
    std::int32_t n = 0;
    for (std::int32_t sent : Events.Sent) n += sent == e ? 1 : 0;
    return n;
  }

  platform::TNullPlatform Platform;
  TGame Game{Platform};
  TEventRecorder Events;
};

}  // namespace tabi::test
