// Autoplay over every stage of every bundled theme, upright and reversed,
// through the whole game: start-up from the game directory, then the program's
// own tick (the serve and play screens with their pictures, the autoplay
// through the form, the message pump, the music).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/autoplay_driver.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/warp.h"
#include "content/catalogue.h"
#include "game/invariants.h"
#include "game_copy.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

std::int64_t ThemeSoakFrames() {
  const char* env = std::getenv("TABI_THEME_SOAK_FRAMES");
  return env != nullptr ? std::atoll(env) : 104000;
}

TEST(ThemeSoak, EveryBundledStageKeepsItsInvariants) {
  const fs::path dir = test::CopyGameDirectory("theme-soak");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  platform::TNullPlatform platform;
  TGame g(platform);
  TForm form(g);
  ASSERT_TRUE(test::StartUp(g, form, dir));
  SeedGenerators(g, 20261218);
  form.FormActivate();
  ASSERT_GE(g.ThemeCatalogue.Entries.size(), 2u);

  std::int32_t stages = 0;
  for (const auto& entry : g.ThemeCatalogue.Entries) stages += 2 * (entry.LastStage + 1);
  const std::int64_t perStage = ThemeSoakFrames() / stages + 1;

  TAutoplayDriver autoplay(g, 77);
  g.InputDevice = &autoplay;
  TTick tick{g, form, form, ProgramFrameHooks(nullptr, nullptr), nullptr, &autoplay};
  std::int64_t stageChanges = 0;
  for (const auto& entry : g.ThemeCatalogue.Entries) {
    for (std::int32_t stage = 1; stage <= entry.LastStage + 1; ++stage) {
      for (const bool reverse : {false, true}) {
        // A Stage Select game on the stage, again each time one ends.
        auto start = [&] {
          std::string error;
          ASSERT_TRUE(WarpTo(g, ThemeBaseName(entry.FileName), stage, error)) << error;
          if (reverse) {
            g.Session.Reverse = true;
            SetUpStage(g);
            ResetMovingObjects(g.Playfield);
          }
        };
        start();
        g.Settings.Keyboard = stage % 3 == 0;
        g.Settings.RefrectionType = stage % 2 == 0;
        bool cleared = false;
        for (std::int64_t f = 0; f < perStage; ++f) {
          if (g.SceneState.Scene == SceneStageSelect) start();
          ASSERT_TRUE(RunTick(tick));
          const std::string broken = test::BrokenInvariant(g.Playfield);
          ASSERT_TRUE(broken.empty()) << entry.FileName << " stage " << stage << (reverse ? " reversed" : "")
                                      << " frame " << f << ": " << broken;
          cleared = cleared || g.SceneState.Scene == SceneResult;
        }
        if (cleared) ++stageChanges;
      }
    }
  }
  std::printf("theme soak: %lld frames over %d stages, %lld cleared, %lld balls met the round limit\n",
              static_cast<long long>(tick.Frames), stages, static_cast<long long>(stageChanges),
              static_cast<long long>(g.RoundLimitBalls));
  EXPECT_GE(tick.Frames, ThemeSoakFrames());
}

// The theme drawn in the editor: every stage, upright and reversed, is
// cleared by the autoplay (a Stage Select game started again after a loss).
TEST(ThemeSoak, EveryStageOfTheEditorsThemeIsCleared) {
  const fs::path dir = test::CopyGameDirectory("theme-soak-atelier");
  if (dir.empty() || !fs::exists(dir / "stage" / "atelier.bt2")) GTEST_SKIP() << "the game directory is not built";
  platform::TNullPlatform platform;
  TGame g(platform);
  TForm form(g);
  ASSERT_TRUE(test::StartUp(g, form, dir));
  SeedGenerators(g, 20270102);
  form.FormActivate();
  TAutoplayDriver autoplay(g, 91);
  g.InputDevice = &autoplay;
  TTick tick{g, form, form, ProgramFrameHooks(nullptr, nullptr), nullptr, &autoplay};
  constexpr std::int64_t MostFrames = 150000;  // over forty minutes of play
  std::int64_t longest = 0;
  for (std::int32_t stage = 1; stage <= 16; ++stage) {
    for (const bool reverse : {false, true}) {
      auto start = [&] {
        std::string error;
        ASSERT_TRUE(WarpTo(g, "atelier", stage, error)) << error;
        if (reverse) {
          g.Session.Reverse = true;
          SetUpStage(g);
          ResetMovingObjects(g.Playfield);
        }
      };
      start();
      // A Stage Select game shows its result after a clear, with no block left to break.
      auto cleared = [&] { return g.SceneState.Scene == SceneResult && g.Playfield.BlocksLeft == 0; };
      std::int64_t f = 0;
      for (; f < MostFrames && !cleared(); ++f) {
        if (g.SceneState.Scene == SceneStageSelect) start();
        ASSERT_TRUE(RunTick(tick));
      }
      EXPECT_TRUE(cleared()) << "stage " << stage << (reverse ? " reversed" : "");
      longest = std::max(longest, f);
    }
  }
  std::printf("atelier: the longest clear took %lld frames\n", static_cast<long long>(longest));
}

}  // namespace
}  // namespace tabi
