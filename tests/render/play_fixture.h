// A playfield and session over the coded sheets, with nothing on screen until
// a test puts it there.
#pragma once

#include <algorithm>

#include "fixture.h"
#include "game/setup.h"
#include "render/play_render.h"

namespace tabi::test {

struct PlayRender : TGraphicsFixture {
  TSettings Settings;
  TPlayfield Playfield;
  TSession Session;
  TRandom Random;
  PlayRender() {
    InitGameState(Playfield, Session);
    // Keep every moving thing off the screen unless a test puts it there.
    for (auto& b : Playfield.Balls) b = TBall{0, 30000, 0, 0};
    for (auto& trail : Playfield.BallTrails) trail.fill(TPoint{0, 300});
    Playfield.BarY = 30000;
    Playfield.BarTrail.fill(TPoint{0, 300});
  }
  TPlayRender R(std::int32_t sceneTimer = 0) {
    TPlayView view;
    view.SceneTimer = sceneTimer;
    return TPlayRender{G, Settings, Playfield, Session, Random, view};
  }
  TCell& Block(std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t variant, std::int32_t shape,
               std::int32_t hits) {
    TCell& c = Playfield.Cells(x, y);
    c.Kind = kind, c.Variant = variant, c.Shape = shape, c.Hits = hits, c.Flash = 0;
    return c;
  }
  // The bar alone at pixel x 100, row 220.
  void PlaceBar(std::int32_t size) {
    Playfield.BarX = 10000;
    Playfield.BarY = 22000;
    Playfield.BarSize = size;
  }
  std::int32_t RowSpan(std::int32_t y) const {
    std::int32_t left = 320, right = 0;
    for (std::int32_t x = 0; x < 320; ++x)
      if (At(x, y) != Background) left = std::min(left, x), right = std::max(right, x + 1);
    return right > left ? right - left : 0;
  }
  // Puts the key colour into every sheet at each pixel (4i + 1, 4j + 1), so a
  // copy tells by those pixels whether it honoured the key.
  void PunchKeyHoles() {
    for (TSurface* s : {&G.FontSheet, &G.BlockSheet, &G.GaugeSheet, &G.EffectSheet, &G.BigFontSheet})
      for (std::int32_t y = 1; y < s->Height(); y += 4)
        for (std::int32_t x = 1; x < s->Width(); x += 4) s->Row(y)[x] = s->ColorKey();
  }
  // Whether rect of sheet lies at (x, y), keyed (key pixels left alone) or not.
  ::testing::AssertionResult Copied(const TSurface& sheet, std::int32_t x, std::int32_t y, TRect rect,
                                    bool keyed) const {
    for (std::int32_t j = 0; j < rect.Height(); ++j)
      for (std::int32_t i = 0; i < rect.Width(); ++i) {
        const std::uint16_t p = sheet.ReadPixel(rect.Left + i, rect.Top + j);
        const std::uint16_t want = keyed && p == sheet.ColorKey() ? Background : p;
        if (At(x + i, y + j) != want)
          return ::testing::AssertionFailure()
                 << "at (" << x + i << "," << y + j << ") got " << std::hex << At(x + i, y + j) << " want " << want;
      }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace tabi::test
