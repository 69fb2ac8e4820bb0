// Whole games through the flow, unattended: both modes, upright and reversed,
// several seeds, the autoplay answering every screen, Escape pressed now and
// then, every third game started from the title through the menus; the
// invariants of play and of the flow hold in every frame, and every screen
// of the flow is reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/autoplay_driver.h"
#include "app/form.h"
#include "app/main_loop.h"
#include "app/scene_trace.h"
#include "app/startup.h"
#include "app/warp.h"
#include "content/catalogue.h"
#include "frontend/screens.h"
#include "frontend/menu_table.h"
#include "frontend/menus.h"
#include "game/invariants.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

std::int64_t FlowSoakFrames() {
  const char* env = std::getenv("TABI_FLOW_SOAK_FRAMES");
  return env != nullptr ? std::atoll(env) : 150000;
}

bool InGame(std::uint8_t scene) {
  switch (scene) {
    case SceneStageStart:
    case SceneServe:
    case ScenePlay:
    case SceneMiss:
    case SceneResult:
    case SceneStageClear:
    case ScenePause:
    case SceneRetry:
    case SceneScatter:
    case SceneNameEntry: return true;
    default: return false;
  }
}

// What must hold around play in every frame; empty when all is well.
std::string BrokenFlowInvariant(const TGame& g, std::int32_t lastStage) {
  const TSession& s = g.Session;
  const std::uint8_t scene = g.SceneState.Scene;
  if (s.Rest < 0 || s.Rest > 5) return "Rest " + std::to_string(s.Rest);
  if (s.Score < 0) return "Score " + std::to_string(s.Score);
  const bool ranking = scene == SceneNameEntry && s.Stage == ClearedStage;
  if (!ranking && (s.Stage < 0 || s.Stage > lastStage)) return "Stage " + std::to_string(s.Stage);
  if (s.TimeBonus < -500) return "TimeBonus " + std::to_string(s.TimeBonus);
  if (s.LifeGauge < 0 || s.LifeGauge > 10) return "LifeGauge " + std::to_string(s.LifeGauge);
  if (scene == SceneServe || scene == ScenePlay) {
    // The fly-in is over: every cell is home.
    for (std::int32_t x = 0; x < GridColumns; ++x)
      for (std::int32_t y = 0; y < GridRows; ++y) {
        const TCell& c = g.Playfield.Cells(x, y);
        if (c.X != 16 + 8 * x || c.Y != 16 + 8 * y) return "cell " + std::to_string(x) + "," + std::to_string(y);
      }
  }
  return test::BrokenInvariant(g.Playfield);
}

// The pointer on the item and a click, then frames until the scene changes.
void ChooseItem(TTick& tick, platform::TFormEvents& form, const TMenuItem& item) {
  TGame& g = tick.Game;
  g.Input.PointerX = ItemMiddleX(item);
  g.Input.PointerY = ItemMiddleY(item);
  const std::uint8_t scene = g.SceneState.Scene;
  form.FormMouseDown(platform::TMouseButton::Left);
  for (std::int32_t f = 0; f < 120 && g.SceneState.Scene == scene; ++f) {
    ASSERT_TRUE(RunTick(tick));
    if (f == 0) form.FormMouseUp(platform::TMouseButton::Left);
  }
  ASSERT_NE(g.SceneState.Scene, scene) << "choosing " << (item.Label ? item.Label : "a line") << " in "
                                       << SceneName(scene) << " led nowhere";
}

// A game started as a player starts one: from the title through the menus,
// the theme's line of the theme select, and the stage select's Start.
void StartFromTheTitle(TGame& g, platform::TFormEvents& form, bool normal, std::size_t theme) {
  TTick menus{g, form, form, ProgramFrameHooks(nullptr, nullptr), nullptr, nullptr};
  g.InputDevice = nullptr;  // the null platform's device: the pointer stays where it is put
  TScreen screen = MakeScreen(g);
  EnterScene(screen, SceneTitle);
  ASSERT_TRUE(RunTick(menus));
  ASSERT_NO_FATAL_FAILURE(ChooseItem(menus, form, *FindItem(TitleMenu(), normal ? "}Normal Game" : "}Stage Select")));
  ASSERT_EQ(g.SceneState.Scene, SceneThemeSelect);
  ASSERT_NO_FATAL_FAILURE(ChooseItem(menus, form, ThemeSelectMenu()[theme]));
  if (normal) return;
  ASSERT_EQ(g.SceneState.Scene, SceneStageSelect);
  ASSERT_NO_FATAL_FAILURE(ChooseItem(menus, form, *FindItem(StageSelectMenu(), "}Start")));
}

TEST(FlowSoak, WholeGamesReachEveryScreenOfTheFlow) {
  const fs::path dir = test::CopyGameDirectory("flow-soak");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  platform::TNullPlatform platform;
  TGame g(platform);
  TForm form(g);
  ASSERT_TRUE(test::StartUp(g, form, dir));
  form.FormActivate();
  const auto& entries = g.ThemeCatalogue.Entries;
  ASSERT_GE(entries.size(), 2u);

  std::set<std::uint8_t> reached;
  std::int64_t frames = 0, games = 0, fromTheTitle = 0;
  TRandom soak;  // the soak's own Escape presses
  soak.Seed(99);
  for (std::int32_t run = 0; frames < FlowSoakFrames(); ++run) {
    const TThemeInfo& entry = entries[static_cast<std::size_t>(run) % entries.size()];
    const bool normal = run % 4 < 2;
    const bool reverse = run % 8 >= 4;
    SeedGenerators(g, 1000 + static_cast<std::uint64_t>(run));
    TAutoplayDriver autoplay(g, 500 + static_cast<std::uint64_t>(run));
    g.InputDevice = &autoplay;
    TTick tick{g, form, form, ProgramFrameHooks(nullptr, nullptr), nullptr, &autoplay};
    g.Settings.Keyboard = run % 3 == 0;
    const std::int32_t stage = normal ? 0 : 1 + run % (entry.LastStage + 1);
    // Every third game starts from the title, the others by warping there.
    const bool fromTitle = run % 3 == 2 && !reverse;
    if (fromTitle) {
      ASSERT_NO_FATAL_FAILURE(StartFromTheTitle(g, form, normal, static_cast<std::size_t>(run) % entries.size()));
      ASSERT_TRUE(InGame(g.SceneState.Scene)) << SceneName(g.SceneState.Scene);
      ASSERT_EQ(g.Session.Mode, normal ? ModeNormalGame : ModeStageSelect);
      ASSERT_EQ(CurrentThemeFile(g), entry.FileName);
      ++fromTheTitle;
      g.InputDevice = &autoplay;
    } else {
      std::string error;
      ASSERT_TRUE(WarpTo(g, ThemeBaseName(entry.FileName), stage, error)) << error;
    }
    if (reverse) {
      g.Session.Reverse = true;
      SetUpStage(g);
      ResetMovingObjects(g.Playfield);
    }
    // Every other Normal Game meets records out of reach, so that it ends
    // without a name entry: the retry question and the scatter.
    if (normal && run % 2 == 1) {
      for (auto* table : {&g.RecordBook.NormalScore, &g.RecordBook.NormalTime, &g.RecordBook.NormalBroken})
        for (auto& row : *table) row = TNormalRecord{{}, {}, 2000000000, 16, 100000, 0};
    }
    ++games;
    std::int32_t inNameEntry = 0;
    for (std::int32_t f = 0; f < 40000 && InGame(g.SceneState.Scene); ++f) {
      const std::uint8_t scene = g.SceneState.Scene;
      const bool escape = ((scene == ScenePlay || scene == SceneServe) && soak.Below(900) == 0) ||
                          (scene == ScenePause && soak.Below(40) == 0);
      if (escape) form.FormKeyDown(vk::Escape);
      ASSERT_TRUE(RunTick(tick));
      if (escape) form.FormKeyUp(vk::Escape);
      ++frames;
      reached.insert(g.SceneState.Scene);
      const std::string broken = BrokenFlowInvariant(g, entry.LastStage);
      ASSERT_TRUE(broken.empty()) << entry.FileName << " run " << run << " frame " << f << " in "
                                  << SceneName(g.SceneState.Scene) << ": " << broken;
      // A name entry that does not end (while it is not built) ends the game here.
      inNameEntry = g.SceneState.Scene == SceneNameEntry ? inNameEntry + 1 : 0;
      if (inNameEntry > 3000) break;
    }
  }
  std::printf("flow soak: %lld frames, %lld games (%lld started from the title)\n", static_cast<long long>(frames),
              static_cast<long long>(games), static_cast<long long>(fromTheTitle));
  EXPECT_GT(fromTheTitle, 0);
  for (const TScene scene : {SceneStageStart, SceneServe, ScenePlay, SceneMiss, SceneResult, SceneStageClear,
                             ScenePause, SceneRetry, SceneScatter, SceneNameEntry, SceneTitle, SceneStageSelect})
    EXPECT_TRUE(reached.count(scene)) << SceneName(scene) << " was never reached";
}

}  // namespace
}  // namespace tabi
