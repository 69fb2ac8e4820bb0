// Autoplay over many built stages, checking the invariants of play every frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/autoplay.h"
#include "game/invariants.h"
#include "game/play_frame.h"
#include "game/setup.h"

namespace tabi::test {
namespace {

// Stage patterns: every kind, both variant classes, tall and wide blocks, bombs.
TStageLayout BuildStage(std::int32_t pattern, TRandom& random) {
  // The grid starts out empty, which the scattered pattern relies on when it looks for free cells.
  TStageLayout g{};
  auto put = [&](std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant) {
    // Cells outside the grid are dropped silently. The two helpers below make no such check, so
    // their callers must leave room for the second half.
    if (x >= 0 && x < GridColumns && y >= 0 && y < GridRows) g[x][y] = TLayoutCell{kind, variant, ShapeSingle};
  };
  auto tall = [&](std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant) {
    g[x][y] = TLayoutCell{kind, variant, ShapeTallTop};
    g[x][y + 1] = TLayoutCell{kind, variant, ShapeTallBottom};
  };
  auto wide = [&](std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant) {
    g[x][y] = TLayoutCell{kind, variant, ShapeWideLeft};
    g[x + 1][y] = TLayoutCell{kind, variant, ShapeWideRight};
  };
  switch (pattern % 6) {
    case 0:  // rows of every kind
      // Twelve rows with y % 10 as the kind run from 2 to 9 and then from 0 to 3, so all ten kinds
      // appear.
      for (std::int32_t y = 2; y < 14; ++y)
        for (std::int32_t x = 0; x < GridColumns; ++x) put(x, y, y % 10, random.Below(10));
      break;
    case 1:  // scattered singles, tall and wide blocks
      for (std::int32_t i = 0; i < 90; ++i) {
        // The upper limits leave a column free on the right and rows below, so either shape fits
        // at any position drawn.
        const std::int32_t x = random.Below(GridColumns - 1), y = random.Below(16);
        const std::int32_t kind = random.Below(10), variant = random.Below(10);
        // Both possible second cells are checked before the shape is chosen, so no block can
        // overwrite half of another. A failed try is not repeated, and the stage then holds fewer
        // than 90 blocks.
        if (g[x][y].Kind != KindEmpty || g[x + 1][y].Kind != KindEmpty || g[x][y + 1].Kind != KindEmpty) continue;
        switch (random.Below(3)) {
          case 0: put(x, y, kind, variant); break;
          case 1: tall(x, y, kind, variant); break;
          default: wide(x, y, kind, variant); break;
        }
      }
      break;
    case 2:  // a field of bombs among 2-hit blocks
      for (std::int32_t y = 3; y < 15; ++y)
        for (std::int32_t x = 0; x < GridColumns; ++x)
          put(x, y, random.Below(4) == 0 ? 7 + random.Below(2) : 3, random.Below(10));
      break;
    case 3:  // hard kind-9 blocks around plain ones
      // Every third diagonal is of kind 9 and the rest use kinds 0 to 6, so this pattern has no
      // bombs.
      for (std::int32_t y = 1; y < 12; ++y)
        for (std::int32_t x = 0; x < GridColumns; ++x) put(x, y, (x + y) % 3 == 0 ? 9 : (x + y) % 7, random.Below(10));
      break;
    case 4:  // a few blocks: a quick clear
      for (std::int32_t i = 0; i < 6; ++i) put(2 + 3 * i, 8, i, 7);
      break;
    default:  // walls of tall and wide blocks
      // Moves in squares of 2 x 2 cells, each holding one two-cell block, so neighbours cannot
      // overlap. Square (0, 2) gives 0 + 1, which is odd, and gets a wide block; square (2, 2)
      // gives 1 + 1 and gets a tall one.
      for (std::int32_t y = 2; y < 14; y += 2)
        for (std::int32_t x = 0; x + 1 < GridColumns; x += 2) {
          if ((x / 2 + y / 2) % 2 == 0) {
            tall(x, y, random.Below(9), random.Below(10));
          } else {
            wide(x, y, random.Below(9), random.Below(10));
          }
        }
      break;
  }
  return g;
}

// Settings that vary with the stage: mouse and keyboard, both reflection types.
void VarySettings(TSettings& s, std::int32_t pattern) {
  // The cycles have different lengths, so the combinations keep changing from stage to stage.
  // Friction runs from 50 to 90, the slider from 30 to 70 and the ball speed from 150 to 300.
  s.Keyboard = pattern % 3 == 1;
  s.RefrectionType = pattern % 2 == 0;
  s.Friction = 50 + 5 * (pattern % 9);
  s.Slider = 30 + 10 * (pattern % 5);
  s.BallSpeed = 150 + 50 * (pattern % 4);
  s.DrawNum = (pattern % 4) * 60 - 1;
}

// Stages counts the stages built, including the first one and those started after a lost game, so
// it is larger than clears and timeouts together.
struct TSoakStats {
  std::int64_t Frames = 0, Misses = 0, Clears = 0, Timeouts = 0, Stages = 0, RoundLimits = 0;
};

// Counts the sounds, which tell what happened: beams, tokens, items, bombs.
class TSoundCounter final : public TSoundSink {
 public:
  // The sound itself is the index, so every sound must be below SoundCount. The volume does not
  // matter here.
  void PlaySound(TSound sound, std::int32_t) override { ++Counts[sound]; }
  std::array<std::int64_t, SoundCount> Counts{};
};

// Plays the given number of frames, switching between serving and play as the flow of the game
// would. It stops early at the first broken invariant, in which case the returned frame count
// falls short.
TSoakStats RunSoak(std::int64_t frames, std::uint64_t seed, TSoundCounter& sound) {
  TPlayfield p;
  TSession s;
  TSettings settings;
  // Rules, driver and stage building draw from separate streams, so extra draws in one do not
  // change the others. All three seeds derive from one number, which makes a run repeatable.
  TRandom random, driverRandom, stageRandom;
  random.Seed(seed);
  driverRandom.Seed(seed ^ 0x5eedULL);
  stageRandom.Seed(seed + 7);
  TRuleContext ctx{p, s, settings, random, sound};
  TAutoplayState driver;
  TSoakStats stats;
  InitGameState(p, s);
  s.Mode = ModeNormalGame;

  std::int32_t pattern = 0;
  auto nextStage = [&] {
    VarySettings(settings, pattern);
    // Must be set before StageSetup, which reads it to turn the layout over. The pattern number is
    // raised while the stage is built, after the settings and this line have used the same value.
    s.Reverse = pattern % 5 == 3;
    const TStageLayout stage = BuildStage(pattern++, stageRandom);
    StageSetup(p, s, stage);
    ResetMovingObjects(p);
    ++stats.Stages;
  };
  nextStage();
  NewGame(p, s);
  bool serving = true;
  std::int32_t sceneTimer = 0, attemptFrames = 0;
  while (stats.Frames < frames) {
    TPlayInput input = AutoplayInput(p, settings, serving, driver, driverRandom);
    if (serving) {
      // Launching ends the serve, and the next frame is the first one of play.
      serving = !SceneServeUpdate(ctx, input, sceneTimer, nullptr).Launched;
    } else {
      const TPlayResult r = ScenePlayUpdate(ctx, input, sceneTimer, nullptr);
      stats.RoundLimits += r.RoundLimitBalls;
      // Counts play frames since the last serve; serving frames are left out.
      ++attemptFrames;
      if (r.StageCleared || attemptFrames > 20000) {
        // A stage that outlasts its time (hard blocks in a loop) is left too.
        stats.Clears += r.StageCleared ? 1 : 0;
        stats.Timeouts += r.StageCleared ? 0 : 1;
        nextStage();
        serving = true;
        attemptFrames = 0;
      } else if (r.MainBallLost) {
        ++stats.Misses;
        // The game is lost when the count drops below zero, so a rest of 0 still allows the ball
        // in play. With a rest of 2, the third miss ends the game.
        if (--s.Rest < 0) {
          nextStage();
          NewGame(p, s);
        } else {
          // The same stage goes on with its blocks as they are; just the moving objects return to
          // their start.
          ResetMovingObjects(p);
        }
        serving = true;
        attemptFrames = 0;
      }
    }
    ++stats.Frames;
    // Checked after the flow has reacted, so freshly built stages and serve frames are covered as
    // well.
    const std::string broken = BrokenInvariant(p);
    if (!broken.empty()) {
      // Fatal assertions need a function that returns void, and this one returns the statistics,
      // so the failure is recorded and the loop is left by hand.
      ADD_FAILURE() << "frame " << stats.Frames << " stage " << stats.Stages << ": " << broken;
      break;
    }
  }
  return stats;
}

std::int64_t SoakFrames() {
  const char* env = std::getenv("TABI_SOAK_FRAMES");
  // Text that is not a number is read as 0. No frames are then played, and the checks for clears
  // and misses fail.
  return env != nullptr ? std::atoll(env) : 300000;
}

TEST(Soak, AutoplayKeepsEveryInvariant) {
  TSoundCounter sound;
  // The fixed seed repeats the same stages and inputs in every run, so a reported frame can be
  // reached again.
  const TSoakStats stats = RunSoak(SoakFrames(), 20261218, sound);
  std::printf("soak: %lld frames, %lld stages, %lld clears, %lld timeouts, %lld misses, %lld round limits\n",
              static_cast<long long>(stats.Frames), static_cast<long long>(stats.Stages),
              static_cast<long long>(stats.Clears), static_cast<long long>(stats.Timeouts),
              static_cast<long long>(stats.Misses), static_cast<long long>(stats.RoundLimits));
  std::printf("soak sounds: break %lld, overkill %lld, item used %lld, item earned %lld, beams %lld, tokens %lld\n",
              static_cast<long long>(sound.Counts[SoundBreak2v]), static_cast<long long>(sound.Counts[SoundRedball2v]),
              static_cast<long long>(sound.Counts[SoundUseitemv]), static_cast<long long>(sound.Counts[SoundGetitemv]),
              static_cast<long long>(sound.Counts[SoundBeamv2]), static_cast<long long>(sound.Counts[SoundGet1up]));
  EXPECT_GE(stats.Frames, SoakFrames());
  // Invariants would also hold in a run where nothing happens. These checks make sure that stages
  // were cleared, balls lost, beams fired and tokens caught.
  EXPECT_GT(stats.Clears, 0);
  EXPECT_GT(stats.Misses, 0);
  EXPECT_GT(sound.Counts[SoundBeamv2], 0);
  EXPECT_GT(sound.Counts[SoundGet1up], 0);
}

}  // namespace
}  // namespace tabi::test
