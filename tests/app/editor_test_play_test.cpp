// The editor's test play: the stage in memory played with the real rules and
// flow, writing no records, and the editor back exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/run.h"
#include "app/scenes.h"
#include "content/records.h"
#include "frontend/editor_input.h"
#include "frontend/theme_choice.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;

struct TEditorView {
  TBytes Theme;
  std::int32_t Stage, CursorX, CursorY, PointerX, PointerY;
  bool Dirty, Mirror, Reverse;
  bool operator==(const TEditorView&) const = default;
};

TEditorView ViewOf(const TGame& game) {
  const TEditorState& e = *game.Editor;
  return {ThemeToBytes(e.Model.Theme()), e.Model.Stage,   e.CursorX,      e.CursorY,      game.Input.PointerX,
          game.Input.PointerY,           e.Model.Dirty(), e.Model.Mirror, e.Model.Reverse};
}

// The record files and what they hold.
std::map<std::string, TBytes> RecordFiles(const fs::path& dir) {
  std::map<std::string, TBytes> files;
  if (fs::exists(dir / "record"))
    for (const auto& f : fs::directory_iterator(dir / "record"))
      files[f.path().filename().string()] = ReadWholeFile(f.path().string(), MaxRecordFileSize);
  return files;
}

// Every state the undo history leads back to, newest first.
std::vector<TBytes> History(TEditorModel model) {
  std::vector<TBytes> states;
  while (model.CanUndo()) {
    model.Undo();
    states.push_back(ThemeToBytes(model.Theme()));
  }
  return states;
}

TEST(EditorTestPlay, PlaysTheStageInMemoryAndEscGivesTheEditorBack) {
  const fs::path dir = test::CopyGameDirectory("editor-test-play");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  platform::TNullPlatform platform;
  TGame game(platform);
  TForm form(game);
  ASSERT_TRUE(test::StartUp(game, form, dir));
  form.FormActivate();
  const auto recordsBefore = RecordImage(game.RecordBook);
  const auto filesBefore = RecordFiles(dir);
  const TBytes menuTheme = ThemeToBytes(game.Theme);
  {
    TScreen screen = MakeScreen(game);
    OpenEditor(screen, "2424v03", 2, SceneTitle);
  }
  TEditorState& e = *game.Editor;
  e.Model.SetComments("[Comment1]\n[Comment2]\n[Comment3]\nnot saved yet\n");
  e.Model.Reverse = true;
  e.Model.Paint(0, 0, TBrush{7, 0, TBrushShape::Single});  // the reverse view's top: the stage's bottom row
  e.Model.Paint(1, 0, TBrush{7, 0, TBrushShape::Single});
  e.Model.Undo();
  e.CursorX = 5, e.CursorY = 6;
  RunScene(game);
  const TEditorView before = ViewOf(game);
  const std::vector<TBytes> history = History(e.Model);

  form.FormKeyDown(vk::F1 + 4);  // F5
  RunScene(game);
  ASSERT_EQ(game.SceneState.Scene, SceneStageStart);
  EXPECT_EQ(game.Session.Mode, ModeStageSelect);
  EXPECT_EQ(game.Session.Stage, 2);
  EXPECT_TRUE(game.Session.Reverse);
  EXPECT_FALSE(game.Session.WritesRecords);
  EXPECT_EQ(game.Playfield.Cells(0, 0).Kind, 7);  // the edit, played as the reverse stage
  EXPECT_EQ(game.Playfield.Cells(1, 0).Kind, -1);
  for (std::int32_t i = 0; i < 200; ++i) RunScene(game);
  EXPECT_NE(game.SceneState.Scene, SceneEditor);
  // The pause before the launch shows the comment as the editor holds it.
  ASSERT_EQ(game.SceneState.Scene, SceneServe);
  form.AppDeactivate();
  RunScene(game);
  ASSERT_EQ(game.SceneState.Scene, ScenePause);
  EXPECT_EQ(game.StageComments, (TStageComments{" ", "not saved yet"}));

  form.FormKeyDown(vk::Escape);
  RunScene(game);
  ASSERT_EQ(game.SceneState.Scene, SceneEditor);
  EXPECT_TRUE(ViewOf(game) == before);
  EXPECT_EQ(History(e.Model), history);
  EXPECT_TRUE(e.Model.CanRedo());
  EXPECT_EQ(ThemeToBytes(game.Theme), menuTheme);
  EXPECT_FALSE(game.Session.Reverse);
  EXPECT_EQ(RecordImage(game.RecordBook), recordsBefore);
  EXPECT_EQ(RecordFiles(dir), filesBefore);
}

// E on the stage select edits the stage on show; a theme saved there is in
// the menus' list on the way back.
TEST(EditorTestPlay, TheStageSelectOpensTheEditorAndListsWhatItSaved) {
  const fs::path dir = test::CopyGameDirectory("editor-from-stage-select");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  platform::TNullPlatform platform;
  TGame game(platform);
  TForm form(game);
  ASSERT_TRUE(test::StartUp(game, form, dir));
  form.FormActivate();
  const auto& entries = game.ThemeCatalogue.Entries;
  const auto entry =
      std::find_if(entries.begin(), entries.end(), [](const TThemeInfo& i) { return i.FileName == "hanabi.bt2"; });
  ASSERT_NE(entry, entries.end());
  game.Session.Theme = static_cast<std::int32_t>(entry - entries.begin());
  game.Session.Stage = 3;
  {
    TScreen screen = MakeScreen(game);
    LoadCurrentTheme(screen);
    ShowSelectedStage(screen);
  }
  game.SceneState.Scene = SceneStageSelect;
  form.FormKeyDown('E');
  RunScene(game);
  ASSERT_EQ(game.SceneState.Scene, SceneEditor);
  TEditorState& e = *game.Editor;
  EXPECT_EQ(e.Model.Stage, 3);
  EXPECT_EQ(e.Model.Theme().Kinds, game.Theme.Kinds);
  // Saved under a new name (N on the question), then back to the stage select.
  e.Model.Paint(0, 0, TBrush{0, 0, TBrushShape::Single});
  const auto press = [&](std::int32_t key) {
    form.FormKeyDown(key);
    form.FormKeyUp(key);
    RunScene(game);
  };
  press(vk::F1 + 1);
  press('N');
  // The copy keeps hanabi's title: the editor says so, and how to change it.
  EXPECT_NE(e.Message.find("F3"), std::string::npos) << e.Message;
  press(vk::Escape);
  EXPECT_EQ(game.SceneState.Scene, SceneStageSelect);
  EXPECT_TRUE(fs::exists(dir / "stage" / "hanabi-2.bt2"));
  const auto listed =
      std::find_if(entries.begin(), entries.end(), [](const TThemeInfo& i) { return i.FileName == "hanabi-2.bt2"; });
  ASSERT_NE(listed, entries.end());
  EXPECT_EQ(game.Session.Theme, listed - entries.begin());
  EXPECT_EQ(game.Session.Stage, 3);
  EXPECT_EQ(game.Theme.Kinds[3][0][0], 0);
}

// The game's own end (here a stage cleared at the launch, its result, and the
// name entry it would lead to) comes back to the editor too; the scene trace
// shows the way.
TEST(EditorTestPlay, TheGamesEndComesBackToTheEditor) {
  const fs::path dir = test::CopyGameDirectory("editor-test-play-end");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  const std::string script = (dir / "end.demo").string();
  // F5 on an empty stage; a click launches the ball and clears it; a click
  // ends the result; then a block at the cursor (the pointer's cell, 18 13).
  std::ofstream(script) << "tabiwaru-demo 1\nseed 5\nfps 60\nactivate\nwait 5\npress 116\nwait 80\nclick\n"
                           "wait 600\nclick\nwait 20\npress 4\nwait 2\npress Space\nwait 2\n"
                           "press L\npress 113\nwait 2\npress Escape\nwait 5\n";
  TOptions o;
  o.Headless = true;
  o.ScriptFile = script;
  o.EditTheme = "endless";
  o.TraceScenesFile = (dir / "trace.txt").string();
  platform::TNullPlatform platform;
  ASSERT_EQ(RunGame(platform, o, PortableGameDirs(dir.string() + "/")), 0);
  std::ifstream trace(o.TraceScenesFile);
  std::vector<std::string> scenes;
  for (std::string frame, scene; trace >> frame >> scene;) scenes.push_back(scene);
  const std::vector<std::string> expected = {"SceneEditor", "SceneStageStart", "SceneServe",  "ScenePlay",
                                             "SceneResult", "SceneNameEntry",  "SceneEditor", "SceneTitle"};
  EXPECT_EQ(scenes, expected);
  // Back in the editor the keys work on: a block placed and saved.
  TTheme saved;
  ASSERT_TRUE(LoadTheme(dir.string() + "/", "endless.bt2", saved));
  EXPECT_EQ(saved.Kinds[0][18][13], 4);
  EXPECT_FALSE(fs::exists(dir / "record" / "endless.brf"));
}

// Closing the window on a changed theme asks first, also from a test play: Esc
// keeps editing, Y saves and closes, N closes unsaved, a second close closes.
TEST(EditorTestPlay, ClosingTheWindowOnAChangedThemeAsksFirst) {
  const fs::path dir = test::CopyGameDirectory("editor-close");
  if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
  struct Case {
    const char* name;
    bool fromTestPlay;
    std::vector<std::int32_t> answers;  // keys after the first close; 0 closes again
    bool closed, saved;
  };
  const Case cases[] = {
      {"Esc keeps editing", false, {vk::Escape}, false, false},
      {"Y saves, then closes", false, {'Y'}, true, true},
      {"N closes unsaved", false, {'N'}, true, false},
      {"a second close closes", false, {0}, true, false},
      {"Esc, then asked again", false, {vk::Escape, 0, 'N'}, true, false},
      {"a test play ends for the question", true, {'Y'}, true, true},
  };
  for (const Case& c : cases) {
    platform::TNullPlatform platform;
    TGame game(platform);
    TForm form(game);
    ASSERT_TRUE(test::StartUp(game, form, dir));
    form.FormActivate();
    const std::string name = std::string("closed-") + std::to_string(&c - cases);
    {
      TScreen screen = MakeScreen(game);
      OpenEditor(screen, name, 0, SceneTitle);
    }
    game.Editor->Model.Paint(3, 3, TBrush{2, 0, TBrushShape::Single});
    game.Editor->Model.SetLastStage(0);  // no warnings to answer before the save
    if (c.fromTestPlay) {
      form.FormKeyDown(vk::F1 + 4);
      for (std::int32_t i = 0; i < 10; ++i) RunScene(game);
      ASSERT_NE(game.SceneState.Scene, SceneEditor) << c.name;
    }
    form.FormClose();
    RunScene(game);
    EXPECT_EQ(game.SceneState.Scene, SceneEditor) << c.name;
    EXPECT_EQ(game.Editor->Question, TEditorQuestion::CloseUnsaved) << c.name;
    EXPECT_FALSE(platform.System().Terminated()) << c.name;
    for (std::int32_t key : c.answers) {
      if (key == 0)
        form.FormClose();
      else
        form.FormKeyDown(key), form.FormKeyUp(key);
      RunScene(game);
    }
    EXPECT_EQ(platform.System().Terminated(), c.closed) << c.name;
    EXPECT_EQ(fs::exists(dir / "stage" / (name + ".bt2")), c.saved) << c.name;
  }
}

}  // namespace
}  // namespace tabi
