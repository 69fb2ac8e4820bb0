// The pictures of the scenes, from headless runs of the real game over the
// built game directory: each frame's picture hashed against
// tests/app/golden_scenes.txt. Every run also leaves the pictures as
// build/golden/<name>.bmp; `make golden` writes the hashes anew from them,
// to be committed once the pictures have been looked at (docs/HACKING.md).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/form.h"
#include "app/main_loop.h"
#include "app/warp.h"
#include "frontend/editor.h"
#include "frontend/screens.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

const fs::path GoldenFile = fs::path(TABI_SOURCE_DIR) / "tests" / "app" / "golden_scenes.txt";

// FNV-1a over the size and every pixel.
std::uint64_t PictureHash(const TSurface& s) {
  std::uint64_t h = 14695981039346656037ull;
  const auto eat = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  eat(static_cast<std::uint32_t>(s.Width()), 4);
  eat(static_cast<std::uint32_t>(s.Height()), 4);
  for (std::int32_t y = 0; y < s.Height(); ++y)
    for (std::int32_t x = 0; x < s.Width(); ++x) eat(s.ReadPixel(x, y), 2);
  return h;
}

std::map<std::string, std::string> ReadGolden() {
  std::map<std::string, std::string> golden;
  std::ifstream in(GoldenFile);
  std::string name, hash;
  while (in >> name >> hash) golden[name] = hash;
  return golden;
}

// A game started headless in a copy of the game directory, with the frames
// the program runs (the null clock moves only as the limiter waits).
struct TGoldenRun {
  platform::TNullPlatform Platform;
  TGame Game{Platform};
  TForm Form{Game};
  TFrameHooks Hooks = ProgramFrameHooks(nullptr, nullptr);

  explicit TGoldenRun(const fs::path& dir) {
    if (!test::StartUp(Game, Form, dir)) ADD_FAILURE() << "start-up failed in " << dir;
    Form.FormActivate();  // as the window shows
    SeedGenerators(Game, 2024);
  }
  ~TGoldenRun() { FormDestroy(Game, Form); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrame(Game, Form, Hooks);
  }
  bool RunUntil(TScene scene, int most) {
    for (int i = 0; i < most && Game.SceneState.Scene != scene; ++i) Frames(1);
    return Game.SceneState.Scene == scene;
  }
  void Enter(TScene scene) {
    TScreen screen = MakeScreen(Game);
    EnterScene(screen, scene);
  }
  void Click(std::int32_t x, std::int32_t y) {
    Game.Input.PointerX = x;
    Game.Input.PointerY = y;
    Form.FormMouseDown(platform::TMouseButton::Left);
    Frames(1);
    Form.FormMouseUp(platform::TMouseButton::Left);
  }
  // The first stage of a theme, served and then played for a while.
  void Play(const std::string& theme, std::int32_t stage, int frames) {
    std::string error;
    ASSERT_TRUE(WarpTo(Game, theme, stage, error)) << error;
    ASSERT_TRUE(RunUntil(SceneServe, 600));
    Click(112, 200);
    ASSERT_TRUE(RunUntil(ScenePlay, 60));
    Frames(frames);
  }
};

struct TCase {
  const char* Name;
  std::function<void(TGoldenRun&)> Reach;  // brings the run to the picture
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

const TCase Cases[] = {
    {"title",
     [](TGoldenRun& r) {
       ASSERT_TRUE(r.RunUntil(SceneTitle, 600));
       r.Frames(40);
     }},
    {"theme-select",
     [](TGoldenRun& r) {
       r.Game.Session.Mode = ModeNormalGame;
       r.Enter(SceneThemeSelect);
       r.Frames(10);
     }},
    {"stage-select",
     [](TGoldenRun& r) {
       r.Game.Session.Mode = ModeStageSelect;
       r.Enter(SceneStageSelect);
       r.Frames(10);
     }},
    {"options",
     [](TGoldenRun& r) {
       r.Enter(SceneOptions);
       r.Frames(60);
     }},
    {"records",
     [](TGoldenRun& r) {
       r.Enter(SceneRecords);
       r.Frames(10);
     }},
    {"stage-start",
     [](TGoldenRun& r) {
       std::string error;
       ASSERT_TRUE(WarpTo(r.Game, "2424v03", 1, error)) << error;
       r.Frames(20);
     }},
    {"serve",
     [](TGoldenRun& r) {
       std::string error;
       ASSERT_TRUE(WarpTo(r.Game, "2424v03", 1, error)) << error;
       ASSERT_TRUE(r.RunUntil(SceneServe, 600));
       r.Frames(5);
     }},
    {"play", [](TGoldenRun& r) { r.Play("2424v03", 1, 90); }},
    // The pieces of the play picture at once: the HUD's stocks and gauges,
    // a combo, a breaking block, sparks, beams, tokens, a score, the boost.
    {"play-effects",
     [](TGoldenRun& r) {
       r.Game.Settings.AfterBroken = 1;
       r.Play("2424v03", 1, 30);
       TPlayfield& p = r.Game.Playfield;
       for (std::int32_t i = 0; i < ItemSlots; ++i) {
         p.ItemStock[i] = i + 1;
         p.ItemProgress[i] = 2 * i;
       }
       p.SelectedItem = 3;
       r.Game.Session.LifeGauge = 3;
       p.ComboTimer = 20;
       p.Combo = 7;
       p.LastBrokenKind = 2;
       p.ItemGotKind = 3;
       p.ItemGotFlash = 10;
       p.BoostFlash = 2;
       p.BoostKind = 3;
       p.Beams[0] = TPoint{50, 120};
       p.Tokens[0] = TPoint{150, 150};
       p.ScorePopups[0] = TScorePopup{500, 6, 14, 5};
       p.Sparks[0] = TSpark{100, 60, {1850, 2450, -2250, 0}, {0, 0, 0, 1850}, 1, 1};
       for (std::int32_t x = 0; x < 24; ++x)
         if (p.Cells(x, 4).Kind != 0) p.Cells(x, 4).Flash = 2;
       r.Frames(1);
     }},
    {"play-hanabi", [](TGoldenRun& r) { r.Play("hanabi", 1, 120); }},
    {"pause",
     [](TGoldenRun& r) {
       r.Play("2424v03", 1, 30);
       r.Platform.NullSystem().Queue([](platform::TFormEvents& f) { f.FormKeyDown(0x1B); });
       ASSERT_TRUE(r.RunUntil(ScenePause, 10));
       r.Game.Input.PointerX = 300;  // off the items: the title shows, no help
       r.Game.Input.PointerY = 230;
       r.Frames(60);
     }},
    {"retry",
     [](TGoldenRun& r) {
       r.Play("2424v03", 1, 30);
       r.Enter(SceneRetry);
       r.Frames(60);
     }},
    {"editor",
     [](TGoldenRun& r) {
       TScreen screen = MakeScreen(r.Game);
       OpenEditor(screen, "atelier", 3, SceneTitle);  // stage 4, a stage marked, mirror mode on
       r.Game.Editor->MarkedStage = 0;
       r.Game.Editor->Model.Mirror = true;
       r.Game.Editor->Brush = TBrush{7, 0, TBrushShape::Single};
       r.Game.Editor->Model.Paint(3, 20, r.Game.Editor->Brush);
       r.Game.Input.PointerX = 44;  // on the cell (3, 20)
       r.Game.Input.PointerY = 180;
       r.Frames(20);
     }},
};

struct GoldenScenes : ::testing::TestWithParam<TCase> {};

TEST_P(GoldenScenes, PictureAsCommitted) {
  const TCase& c = GetParam();
  const fs::path dir = test::CopyGameDirectory(std::string("golden-") + c.Name);
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  TGoldenRun run(dir);
  c.Reach(run);
  if (HasFatalFailure()) return;
  const TSurface& picture = run.Game.Graphics.BackSurface;
  const fs::path bmp = fs::path(TABI_BINARY_DIR) / "golden" / (std::string(c.Name) + ".bmp");
  fs::create_directories(bmp.parent_path());
  ASSERT_TRUE(SaveBitmap(picture, bmp.string()).Ok);
  std::ostringstream hash;
  hash << std::hex << PictureHash(picture);
  std::map<std::string, std::string> golden = ReadGolden();
  if (std::getenv("TABI_GOLDEN_UPDATE")) {
    golden[c.Name] = hash.str();
    std::ofstream out(GoldenFile);
    for (const auto& [name, h] : golden) out << name << " " << h << "\n";
    return;
  }
  EXPECT_EQ(hash.str(), golden.count(c.Name) ? golden[c.Name] : "none")
      << "the picture changed: look at " << bmp.string() << ", and if it is right, make golden";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenScenes, ::testing::ValuesIn(Cases), [](const auto& param) {
  std::string name = param.param.Name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
});

}  // namespace
}  // namespace tabi
