// The cost of drawing: the busiest play frame, and the blender against its
// reference and against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "game/setup.h"
#include "oracle/alpha16_reference.h"
#include "render/play_render.h"

namespace tabi {
namespace {

// Sheets of noise: no key pixels, so every sprite copies all its pixels.
void Noise(TGraphics& g) {
  // The fixed seed gives each run the same noise, so timings of different runs compare like with
  // like.
  std::mt19937 rng(1);
  for (TSurface* s : {&g.FontSheet, &g.BlockSheet, &g.GaugeSheet, &g.EffectSheet, &g.BigFontSheet, &g.WallSurface}) {
    // Setting the lowest bit makes every pixel odd (0x1234 becomes 0x1235), so none can be 0.
    for (std::uint16_t& p : s->Pixels()) p = static_cast<std::uint16_t>(rng() | 1);
  }
  // These come after the loop, which would overwrite them with odd values. They are the only zero
  // pixels in the two sheets.
  g.FontSheet.Row(0)[0] = 0;
  g.EffectSheet.Row(0)[0] = 0;
  // Read before SetSheetKeys and set after it, so the wall ends up keyed on its own first noise
  // pixel whatever that call does to it.
  const std::uint16_t wallKey = g.WallSurface.Row(0)[0];
  SetSheetKeys(g);
  g.WallSurface.SetColorKey(wallKey);
}

// Everything at once: 25 powered balls with trails and the guide line, a wide
// bar with beams, every effect slot busy, 12 beams and 39 tokens.
void BusiestFrame(TPlayfield& p, TSession& s, bool checkerboard) {
  InitGameState(p, s);
  s.Mode = ModeNormalGame;
  s.Score = 1234567;
  s.LifeGauge = 7;
  s.PlayTime = 754321;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 0; y < GridRows; ++y) {
      TCell& c = p.Cells(x, y);
      // Kinds run 0 to 9 along each row and column, so neighbouring cells always differ in kind.
      c.Kind = (x + y) % 10;
      c.Variant = 7;
      c.Shape = ShapeSingle;
      c.Hits = 1;
      // The checkerboard: every block casts a shadow, every other cell is breaking.
      if (checkerboard && (x + y) % 2 == 1) {
        // Only cells with an odd x + y get here, so Flash is 2, 4 or 6: a sum of 9 gives 1 + 9 % 6
        // = 4.
        c.Hits = 0;
        c.Flash = 1 + (x + y) % 6;
      }
    }
  }
  for (std::int32_t i = 0; i < BallCount; ++i) {
    // Ball positions are in hundredths of the trail's units. Ball 1 stands at 2700, 3700 and its
    // trail runs back through 27, 35 then 26, 33 and 25, 31.
    p.Balls[i] = TBall{2000 + 700 * i, 3000 + 700 * i, 0, 0};
    p.BallTrails[i] = {TPoint{20 + 7 * i, 28 + 7 * i}, TPoint{19 + 7 * i, 26 + 7 * i}, TPoint{18 + 7 * i, 24 + 7 * i}};
  }
  // Has to follow the loop, which puts ball 0 at 2000, 3000.
  p.Balls[0] = TBall{10000, 2000, 0, 0};  // high up: the longest guide line
  p.BarX = 11000;
  p.BarSize = 11;
  p.BarTrail = {TPoint{108, 220}, TPoint{106, 220}, TPoint{104, 220}};
  p.ItemTimer.fill(100);
  p.ItemStock.fill(9);
  p.ItemProgress.fill(20);
  for (std::int32_t i = 0; i < BeamCount; ++i) p.Beams[i] = TPoint{30 + 14 * i, 40 + 10 * i};
  p.MuzzleFlash = 5;
  p.BeamMuzzles = {TPoint{22, 216}, TPoint{196, 216}};
  for (std::int32_t i = 0; i < TokenCount; ++i) p.Tokens[i] = TPoint{20 + 4 * i, 30 + 4 * i};
  for (std::int32_t i = 0; i < SparkCount; ++i) {
    // The factor 7 scatters the sparks instead of lining them up on a diagonal: spark 25 lands at
    // x 41 and y 16 + 175 % 170 = 21. Both coordinates stay within 16 to 185, and the last two
    // fields cycle through 1 to 16 and 1 to 2, never 0.
    p.Sparks[i] =
        TSpark{16 + i % 170, 16 + (i * 7) % 170, {300, -300, 200, -200}, {200, -200, -300, 300}, 1 + i % 16, 1 + i % 2};
  }
  // 5 and 24 share no factor, so any 24 pop-ups in a row take 24 different columns and 24
  // different rows. The last field stays within 1 to 59.
  for (std::int32_t i = 0; i < PopupCount; ++i) p.ScorePopups[i] = TScorePopup{12345, i % 24, (i * 5) % 24, 1 + i % 59};
  p.ItemGotFlash = 10;
  p.ItemGotKind = 3;
  p.ItemSelectFlash = 5;
  p.Combo = 123;
  p.ComboTimer = 5;
  p.LastBrokenKind = 2;
  p.BoostFlash = 3;
  p.BoostKind = 6;
}

// The field is set up once, outside the timing, and the loop itself steps only SceneTimer.
// Clearing the back surface is part of the measured time; LayerClear below shows that share alone.
void PlayFrame(benchmark::State& state, bool checkerboard) {
  auto g = std::make_unique<TGraphics>();
  Noise(*g);
  auto p = std::make_unique<TPlayfield>();
  TSession s;
  BusiestFrame(*p, s, checkerboard);
  TSettings settings;  // Quality High: blending, shadows, sparks and pop-ups
  settings.DrawNum = 191;
  TRandom random;
  random.Seed(42);
  TPlayRender r{*g, settings, *p, s, random, TPlayView{17, 15, 9999999, 0, 0}};
  for (auto _ : state) {
    g->BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
    DrawPlayScreen(r);
    // Makes the compiler treat the drawn pixels as read, so it cannot drop the writes.
    benchmark::ClobberMemory();
    ++r.View.SceneTimer;
  }
}

// One layer of the busiest frame at a time, to see where its time goes.
enum TLayer : std::int64_t { LayerClear, LayerWall, LayerBlocks, LayerSparks, LayerPopups, LayerHud, LayerBallsAndBar };

// Apart from LayerClear, nothing wipes the back surface between iterations, so a layer is drawn
// over its own earlier output.
void BM_PlayLayer(benchmark::State& state) {
  auto g = std::make_unique<TGraphics>();
  Noise(*g);
  auto p = std::make_unique<TPlayfield>();
  TSession s;
  BusiestFrame(*p, s, false);
  TSettings settings;
  settings.DrawNum = 191;
  const auto layer = static_cast<TLayer>(state.range(0));
  // Sparks and pop-ups both go through DrawEffects, so this setting is all that tells the two runs
  // apart.
  if (layer == LayerSparks) settings.AfterBroken = 2;
  if (layer == LayerPopups) settings.AfterBroken = 1;
  TRandom random;
  random.Seed(42);
  TPlayRender r{*g, settings, *p, s, random, TPlayView{17, 15, 9999999, 0, 0}};
  for (auto _ : state) {
    switch (layer) {
      case LayerClear: g->BackSurface.Fill(TRect{0, 0, 320, 240}, 0); break;
      case LayerWall: DrawWall(r); break;
      case LayerBlocks: DrawBlocks(r); break;
      case LayerSparks:
      case LayerPopups: DrawEffects(r); break;
      case LayerHud: DrawHud(r); break;
      case LayerBallsAndBar: DrawBallsAndBar(r); break;
    }
    benchmark::ClobberMemory();
    ++r.View.SceneTimer;
  }
}
// DenseRange includes both ends and steps by one, so the enumerators must stay consecutive. A
// layer added after LayerBallsAndBar is not measured until the upper bound moves.
BENCHMARK(BM_PlayLayer)->DenseRange(LayerClear, LayerBallsAndBar)->Unit(benchmark::kMicrosecond);

void BM_WorstPlayFrame(benchmark::State& state) { PlayFrame(state, false); }
void BM_PlayFrameCheckerboard(benchmark::State& state) { PlayFrame(state, true); }
BENCHMARK(BM_WorstPlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayFrameCheckerboard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A whole 320x240 picture blended over another, both formats of work counted as bytes of target.
struct TBlendBench {
  TSurface Target{320, 240}, Source{320, 240};
  TALPHA16 Alph;
  TBlendBench() {
    // One generator fills both surfaces in turn, so they differ from each other, while the fixed
    // seed gives the fast and reference runs identical starting pixels.
    std::mt19937 rng(2);
    for (std::uint16_t& px : Source.Pixels()) px = static_cast<std::uint16_t>(rng());
    for (std::uint16_t& px : Target.Pixels()) px = static_cast<std::uint16_t>(rng());
    Alph.MaskColor = 0x12341234;
  }
  static constexpr TRect All{0, 0, 320, 240};
  static constexpr std::int64_t Bytes = 320 * 240 * 2;
};

// The target is not restored between iterations: the first pass blends onto noise, later ones onto
// the previous result. The reference run does the same, which keeps the pair comparable.
void BM_Blend50Fast(benchmark::State& state) {
  TBlendBench b;
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  for (auto _ : state) {
    b.Alph.Blend50Locked(b.Target.Lock(), 0, 0, b.Source.Lock(), TBlendBench::All, mode);
    benchmark::ClobberMemory();
  }
  // Counts 153600 bytes per pass, the target alone and not the source read, so the rate can be set
  // beside BM_Memcpy.
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_Blend50Reference(benchmark::State& state) {
  TBlendBench b;
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  for (auto _ : state) {
    // The reference takes the mask as an argument; passing the blender's own keeps both on the
    // same value.
    alpha16_reference::Blend50Locked(b.Alph.MaskColor, b.Target.Lock(), 0, 0, b.Source.Lock(), TBlendBench::All, mode);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_BlendAlphaFast(benchmark::State& state) {
  TBlendBench b;
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  for (auto _ : state) {
    // The 100 must match the one in BM_BlendAlphaReference, or the two would time different
    // blends.
    b.Alph.BlendAlphaLocked(b.Target.Lock(), 0, 0, b.Source.Lock(), TBlendBench::All, 100, mode);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_BlendAlphaReference(benchmark::State& state) {
  TBlendBench b;
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  for (auto _ : state) {
    alpha16_reference::BlendAlphaLocked(b.Alph.MaskColor, b.Target.Lock(), 0, 0, b.Source.Lock(), TBlendBench::All, 100,
                                        mode);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_AlphaFillFast(benchmark::State& state) {
  // The source surface is built here too but takes no part in the fill.
  TBlendBench b;
  for (auto _ : state) {
    b.Alph.AlphaFillLocked(b.Target.Lock(), TBlendBench::All, 0x000000, BlendMix);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_AlphaFillReference(benchmark::State& state) {
  TBlendBench b;
  for (auto _ : state) {
    alpha16_reference::AlphaFillLocked(b.Target.Lock(), TBlendBench::All, 0x000000, BlendMix);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
void BM_Memcpy(benchmark::State& state) {
  TBlendBench b;
  for (auto _ : state) {
    // Copies the pixels as one block, so it relies on 16-bit pixels stored without gaps between
    // rows.
    std::memcpy(b.Target.Pixels().data(), b.Source.Pixels().data(), TBlendBench::Bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * TBlendBench::Bytes);
}
// Each argument is the blend mode. Fast and reference need the same list for every result to have
// its counterpart.
BENCHMARK(BM_Blend50Fast)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Blend50Reference)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_BlendAlphaFast)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_BlendAlphaReference)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_AlphaFillFast);
BENCHMARK(BM_AlphaFillReference);
BENCHMARK(BM_Memcpy);

}  // namespace
}  // namespace tabi
