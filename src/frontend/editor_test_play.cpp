// The editor's test play: the stage on show as a Stage Select game with the
// real rules, from the theme in memory, and back to the editor as it was.
#include <span>

#include "content/catalogue.h"
#include "frontend/editor.h"
#include "frontend/editor_input.h"
#include "frontend/game_start.h"
#include "frontend/menu.h"

namespace tabi {
namespace {

// The flow of a Stage Select game has ended once it reaches a menu.
bool TestPlayOver(TScene scene) {
  switch (scene) {
    case SceneTitle:
    case SceneThemeSelect:
    case SceneStageSelect:
    case SceneRecords:
    case SceneNameEntry:
    case SceneOptions:
    case SceneEditor: return true;
    default: return false;
  }
}

}  // namespace

void EditorTestPlay(TScreen& screen, TEditorState& e) {
  auto& before = *e.BeforeTestPlay;
  before.Theme = screen.Theme;
  before.Session = screen.Session;
  before.Records = screen.RecordBook;
  before.PointerX = screen.Input.PointerX;
  before.PointerY = screen.Input.PointerY;
  // The theme's own music and backwall when the catalogue lists it.
  std::int32_t index = -1;
  const auto& entries = screen.Catalogue.Entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].FileName == e.Target.FileName && entries[i].Dir == e.Target.ThemeDir)
      index = static_cast<std::int32_t>(i);
  e.TestPlaying = true;
  e.EndTestPlay = false;
  if (e.Dragging) e.Model.EndStroke();
  e.Dragging = false;
  screen.Session.Reverse = e.Model.Reverse;
  StartGame(screen, {.Mode = ModeStageSelect,
                     .Theme = {.Index = index, .Stages = &e.Model.Theme(), .WritesRecords = false},
                     .Stage = e.Model.Stage,
                     .From = TStartFrom::Menu});
}

bool TestPlayComments(const TScreen& screen, TStageComments& comments) {
  if (!screen.Editor || !screen.Editor->TestPlaying) return false;
  const std::string& file = screen.Editor->Model.Comments();
  comments = ParseStageComments(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
                                screen.Session.Stage);
  return true;
}

void WatchTestPlay(TScreen& screen) {
  if (!screen.Editor || !screen.Editor->TestPlaying) return;
  TEditorState& e = *screen.Editor;
  if (!e.EndTestPlay && !TestPlayOver(screen.Scene.Scene)) return;
  const auto& before = *e.BeforeTestPlay;
  screen.Theme = before.Theme;
  screen.Session = before.Session;
  screen.RecordBook = before.Records;
  e.TestPlaying = e.EndTestPlay = false;
  e.KeyCount = 0;
  e.Shift = e.Control = e.Anchored = false;
  ResetSceneInput(screen.Scene, screen.Input);
  screen.Input.PointerX = before.PointerX;
  screen.Input.PointerY = before.PointerY;
  e.ButtonWasDown = false;
  screen.Scene.Scene = SceneEditor;
  PlayMenuMusic(screen, e.ReturnScene == SceneStageSelect ? TrackSelect : TrackTitle);
}

}  // namespace tabi
