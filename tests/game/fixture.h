// A small stage built in the test, the state around it and a sound recorder.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/rules.h"
#include "game/setup.h"

namespace tabi::test {

struct TPlayedSound {
  TSound Sound;
  std::int32_t X;
  bool operator==(const TPlayedSound&) const = default;
};

class TSoundRecorder final : public TSoundSink {
 public:
  void PlaySound(TSound sound, std::int32_t x) override { Played.push_back({sound, x}); }
  std::int32_t Count(TSound sound) const {
    std::int32_t n = 0;
    for (const auto& s : Played) n += s.Sound == sound ? 1 : 0;
    return n;
  }
  std::vector<TPlayedSound> Played;
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    InitGameState(Playfield, Session);
    Random.Seed(12345);
    Session.Mode = ModeNormalGame;
    SetUpStage();
  }

  // A block of the stage; SetUpStage() copies the stage into the grid.
  void Block(std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant = 0,
             std::int32_t shape = ShapeSingle) {
    Stage[x][y] = TLayoutCell{kind, variant, shape};
  }
  void SetUpStage() {
    StageSetup(Playfield, Session, Stage);
    ResetMovingObjects(Playfield);
    NewGame(Playfield, Session);
  }
  TBall& Ball(std::int32_t i = 0) { return Playfield.Balls[i]; }
  TCell& Cell(std::int32_t x, std::int32_t y) { return Playfield.Cells(x, y); }
  // Puts ball i so that its centre is at (cx, cy) centipixels, moving (vx, vy).
  void BallAt(std::int32_t cx, std::int32_t cy, std::int32_t vx, std::int32_t vy, std::int32_t i = 0) {
    Ball(i) = TBall{cx - 300, cy - 300, vx, vy};
  }

  TStageLayout Stage{};
  TPlayfield Playfield;
  TSession Session;
  TSettings Settings;
  TRandom Random;
  TSoundRecorder Sound;
  TRuleContext Ctx{Playfield, Session, Settings, Random, Sound};
};

}  // namespace tabi::test
