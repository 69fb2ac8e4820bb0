// The game update of one play frame alone: 25 balls, a full grid, every beam and token in the air.
#include <benchmark/benchmark.h>

#include "game/play_frame.h"
#include "game/setup.h"

namespace tabi {
namespace {

struct TBusyField {
  TPlayfield Playfield;
  TSession Session;
  TSettings Settings;
  TRandom Random;
  TSilentSound Sound;

  TBusyField() {
    InitGameState(Playfield, Session);
    Random.Seed(42);
    Session.Mode = ModeNormalGame;
    // Rows 0..17 full of hard blocks (tall, wide and single, bombs among
    // them), rows 18..23 open for the balls.
    TStageLayout stage{};
    for (std::int32_t x = 0; x < GridColumns; ++x)
      for (std::int32_t y = 0; y < 18; ++y) stage[x][y] = TLayoutCell{9, 0, ShapeSingle};
    for (std::int32_t x = 0; x < GridColumns; x += 4) {
      stage[x][4] = TLayoutCell{9, 0, ShapeTallTop};
      stage[x][5] = TLayoutCell{9, 0, ShapeTallBottom};
      stage[x + 1][8] = TLayoutCell{9, 0, ShapeWideLeft};
      stage[x + 2][8] = TLayoutCell{9, 0, ShapeWideRight};
      stage[x + 3][12] = TLayoutCell{7, 2, ShapeSingle};
    }
    StageSetup(Playfield, Session, stage);
    ResetMovingObjects(Playfield);
    NewGame(Playfield, Session);
    for (std::int32_t i = 0; i < BallCount; ++i) {
      const std::int32_t vx = (i % 2 == 0 ? 1 : -1) * (150 + 20 * i);
      Playfield.Balls[i] = TBall{2000 + 750 * i, 16000 + 150 * i, vx, -300 - 4 * i};
    }
    for (std::int32_t i = 0; i < BeamCount; ++i) Playfield.Beams[i] = TPoint{20 + 15 * i, 170 + 4 * i};
    for (std::int32_t i = 0; i < TokenCount; ++i) Playfield.Tokens[i] = TPoint{16 + 5 * i, 100 + 3 * i};
    for (auto& timer : Playfield.ItemTimer) timer = 700;
    Playfield.BeamInterval = 10;
  }
};

void BM_PlayFrameUpdate(benchmark::State& state) {
  const TBusyField start;
  TBusyField field;
  TRuleContext ctx{field.Playfield, field.Session, field.Settings, field.Random, field.Sound};
  std::int32_t sceneTimer = 0, frame = 0;
  for (auto _ : state) {
    if (++frame % 8 == 0) {
      // Back to the busy start before the balls thin out and the grid empties.
      state.PauseTiming();
      field.Playfield = start.Playfield;
      field.Session = start.Session;
      state.ResumeTiming();
    }
    TPlayInput input{.AxisX = (frame % 20) - 10};
    benchmark::DoNotOptimize(ScenePlayUpdate(ctx, input, sceneTimer, nullptr));
  }
}
BENCHMARK(BM_PlayFrameUpdate)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tabi
