// The generated sheets through LoadSheets, and a busy play frame drawn from them
// (written to the build directory as render-play-frame.bmp for a look).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/setup.h"
#include "render/backwall.h"
#include "render/play_render.h"
#include "render/primitives.h"

namespace tabi {
namespace {

// The trailing slash is part of the value because paths such as "data/150eff.bmp" and
// "wall/2424v03" are appended to it directly.
const std::string GameDir = std::string(TABI_GAME_DIR) + "/";

// One file stands for the whole generated set. Without it the tests that need data skip; if it
// exists but LoadSheets fails on another sheet, the test fails instead of skipping.
bool HaveData() { return std::filesystem::exists(GameDir + "data/150eff.bmp"); }

TEST(GameSheets, LoadWithTheirKeysAndSizes) {
  if (!HaveData()) GTEST_SKIP() << "no generated data in " << GameDir;
  TGraphics g;
  std::string error;
  ASSERT_TRUE(LoadSheets(g, GameDir, error)) << error;
  struct TCase {
    const TSurface* Sheet;
    std::int32_t W, H;
  };
  for (const TCase& c : {TCase{&g.FontSheet, 128, 128}, TCase{&g.BlockSheet, 256, 240}, TCase{&g.GaugeSheet, 128, 128},
                         TCase{&g.EffectSheet, 256, 192}, TCase{&g.BigFontSheet, 160, 128}}) {
    EXPECT_EQ(c.Sheet->Width(), c.W);
    EXPECT_EQ(c.Sheet->Height(), c.H);
  }
  // The expected keys are read from the sheets' own corner pixels instead of being written as
  // numbers. The block sheet has to share the font sheet's key, while the effect sheet is held to
  // its own corner.
  EXPECT_EQ(g.BackSurface.ColorKey(), g.FontSheet.ReadPixel(0, 0));
  EXPECT_EQ(g.BlockSheet.ColorKey(), g.FontSheet.ColorKey());
  EXPECT_EQ(g.EffectSheet.ColorKey(), g.EffectSheet.ReadPixel(0, 0));
  EXPECT_EQ(g.Alph.MaskColor, PairOf(g.EffectSheet.ReadPixel(60, 4)));
  // No backwall has been chosen yet, so the wall surface must still hold plain dark blue.
  EXPECT_EQ(g.WallSurface.ReadPixel(100, 100), g.WallSurface.ColorOf(0, 0, 0, 128));
}

TEST(GameSheets, MissingSheetNamesItsFile) {
  TGraphics g;
  std::string error;
  EXPECT_FALSE(LoadSheets(g, std::string(TABI_BINARY_DIR) + "/no-such-game/", error));
  EXPECT_NE(error.find("150font.bmp"), std::string::npos) << error;
}

// A stage in the middle of play: damaged blocks, breaking ones, every kind of effect.
void BusyPlay(TPlayfield& p, TSession& s) {
  // These three calls set up the whole state first; the assignments below then overwrite parts of
  // it, so they have to come afterwards.
  InitGameState(p, s);
  NewGame(p, s);
  ResetMovingObjects(p);
  s.Mode = ModeNormalGame;
  s.Stage = 3;
  s.Score = 48250;
  s.PlayTime = 83456;
  s.TimeBonus = 31500;
  s.LifeGauge = 6;
  for (std::int32_t x = 0; x < GridColumns; ++x) {
    for (std::int32_t y = 2; y < 14; ++y) {
      TCell& c = p.Cells(x, y);
      // The remainder keeps the kinds in 0..8, and x / 2 gives columns 2n and 2n + 1 the same
      // kind. Kind 9 is left for the wide row below.
      c.Kind = (x / 2 + y) % 9;
      c.Variant = (x + y) % 10;
      c.Shape = ShapeSingle;
      // Needs Kind and Variant already set, since the starting strength is worked out from them.
      c.Hits = StartingHits(c.Kind, c.Variant);
      // Asking for more than one hit keeps the result at 1 or above; a cell at 0 would count as
      // broken.
      if (c.Kind >= 3 && c.Hits > 1 && (x + y) % 4 == 0) c.Hits -= 1;  // a few cracked
    }
  }
  // Eight wide blocks fill columns 4 to 19 of row 15. Each takes two cells, and both halves carry
  // the same kind, variant and hits.
  for (std::int32_t x = 4; x < 20; x += 2) {
    TCell& l = p.Cells(x, 15);
    TCell& r = p.Cells(x + 1, 15);
    l.Kind = r.Kind = 9, l.Variant = r.Variant = 2, l.Shape = ShapeWideLeft, r.Shape = ShapeWideRight;
    l.Hits = r.Hits = 20;
  }
  for (std::int32_t y = 2; y < 14; ++y) {
    // No hits left but a running Flash makes a breaking block. Rows 3 and 9 get Flash 4, rows 6
    // and 12 get Flash 1, so two stages of the break are in the picture.
    if (y % 3 == 0) p.Cells(10, y).Hits = 0, p.Cells(10, y).Flash = 1 + y % 6;
  }
  p.Cells(12, 8).Flash = 2;  // hit, not broken
  // Positions are in hundredths of a pixel: this ball is at pixel (90, 170), and its trail points
  // below are already whole pixels.
  p.Balls[0] = TBall{9000, 17000, 300, -400};
  p.BallTrails[0] = {TPoint{92, 174}, TPoint{95, 178}, TPoint{98, 182}};
  for (std::int32_t i = 1; i < 4; ++i) {
    p.Balls[i] = TBall{4000 + 3000 * i, 12000 + 1500 * i, 0, 0};
    const TPoint at{CentiToPixel(p.Balls[i].X), CentiToPixel(p.Balls[i].Y)};
    p.BallTrails[i] = {TPoint{at.X - 2, at.Y + 3}, TPoint{at.X - 4, at.Y + 6}, TPoint{at.X - 6, at.Y + 9}};
  }
  p.BarX = 10400;
  p.BarSize = 4;
  p.BarTrail = {TPoint{102, 220}, TPoint{99, 220}, TPoint{96, 220}};
  p.ItemTimer = {300, 0, 400, 200, 0, 300, 0};
  p.ItemStock = {2, 1, 0, 3, 1, 2, 1};
  p.ItemProgress = {12, 3, 20, 7, 0, 15, 9};
  p.SelectedItem = 3;
  p.ItemSelectFlash = 10;
  p.BallPower = 3;
  p.Beams[0] = TPoint{74, 150};
  p.Beams[1] = TPoint{138, 150};
  p.Beams[2] = TPoint{74, 120};
  p.Beams[3] = TPoint{138, 120};
  p.BeamMuzzles = {TPoint{71, 212}, TPoint{135, 212}};
  p.MuzzleFlash = 3;
  p.Tokens[0] = TPoint{60, 190};
  p.Tokens[1] = TPoint{170, 160};
  p.Sparks[0] = TSpark{70, 70, {250, -250, 150, -150}, {150, -150, -250, 250}, 4, 1};
  p.Sparks[1] = TSpark{120, 40, {300, -200, 100, -300}, {-100, 200, -300, 100}, 7, 2};
  p.ScorePopups[0] = TScorePopup{150, 10, 6, 12};
  p.ScorePopups[1] = TScorePopup{1500, 10, 9, 30};
  p.Combo = 17;
  p.ComboTimer = 30;
  p.LastBrokenKind = 5;
  p.ItemGotFlash = 18;
  p.ItemGotKind = 5;
}

TEST(GameSheets, PlayFramePicture) {
  if (!HaveData()) GTEST_SKIP() << "no generated data in " << GameDir;
  TGraphics g;
  std::string error;
  ASSERT_TRUE(LoadSheets(g, GameDir, error)) << error;
  TSettings settings;
  settings.WallDir = GameDir + "wall/2424v03";
  TPlayfield p;
  TSession s;
  BusyPlay(p, s);
  TRandom random;
  // A fixed seed makes the random parts of the picture repeat from run to run.
  random.Seed(3);
  ChooseBackwall(g, settings, s, TBackwallSource{GameDir, "2424v03.bt2", 0}, random);
  // Cleared to 0 so that the last check, a corner pixel that is not 0, proves something was drawn
  // there.
  g.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  TPlayRender r{g, settings, p, s, random, TPlayView{21, 15, 125000, 0, 0}};
  DrawPlayScreen(r);
  const std::string path = std::string(TABI_BINARY_DIR) + "/render-play-frame.bmp";
  // Saved before the pixel check, so the picture can be looked at even when that check fails.
  ASSERT_TRUE(SaveBitmap(g.BackSurface, path).Ok);
  // The frame and HUD are there: the top-left corner of the frame is not the background.
  EXPECT_NE(g.BackSurface.ReadPixel(10, 10), 0);
}

}  // namespace
}  // namespace tabi
