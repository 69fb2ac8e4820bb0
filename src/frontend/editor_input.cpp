// The stage editor's keys, pointer and buttons: each turns into a command on
// the document or on the view.
#include "frontend/editor_input.h"

#include <algorithm>

#include "content/catalogue.h"
#include "core/sjis.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/editor_text.h"
#include "frontend/theme_choice.h"
#include "platform/keys.h"
#include "render/primitives.h"

namespace tabi {
namespace {

constexpr std::int32_t MessageWidth = 34;  // bytes of outline text under the stage

// Turns the pointer's pixels into a cell: the stage starts 16 pixels in and a cell is 8 pixels
// wide, so PointerX 35 gives 19 / 8 = cell 2. Negative offsets are refused before the division,
// which would round -5 / 8 to cell 0. On false, x and y are left as they were.
bool CellOfPointer(const TScreen& screen, std::int32_t& x, std::int32_t& y) {
  const std::int32_t px = screen.Input.PointerX - 16, py = screen.Input.PointerY - 16;
  if (px < 0 || py < 0 || px >= 8 * GridSize || py >= 8 * GridSize) return false;
  x = px / 8, y = py / 8;
  return true;
}

void Say(TEditorState& e, const std::string& text) { e.Message = text; }
void Say(TEditorState& e, const std::string& japanese, const std::string& english) {
  e.Message = EditorText(e, japanese, english);
}

// Wraps at both ends: from the first stage, -1 becomes the last one. StageCount is added first
// because % of a negative number stays negative in C++, so stage must not be below -StageCount.
void GoToStage(TScreen& screen, TEditorState& e, std::int32_t stage) {
  e.Model.Stage = (stage + StageCount) % StageCount;
  PlayMenuSound(screen, SoundChoicev);
}

// The cursor and the Shift corner are held in view rows, while the theme keeps its own. Turning
// the view over changes no cell, so both rows are flipped here: with 24 rows, row 3 becomes row
// 20.
void ToggleReverse(TEditorState& e) {
  e.Model.Reverse = !e.Model.Reverse;
  // The cursor stays on the same block.
  e.CursorY = GridSize - 1 - e.CursorY;
  e.AnchorY = GridSize - 1 - e.AnchorY;
}

// A null brush is how the model is told to erase. While Shift is held the whole rectangle from the
// anchor to the cursor is filled or erased as one undo step, otherwise just the block at the
// cursor.
void Place(TEditorState& e, bool erase) {
  const TBrush* brush = erase ? nullptr : &e.Brush;
  if (e.Anchored) {
    e.Model.Rectangle(e.AnchorX, e.AnchorY, e.CursorX, e.CursorY, brush);
  } else if (erase) {
    e.Model.Erase(e.CursorX, e.CursorY);
  } else {
    e.Model.Paint(e.CursorX, e.CursorY, e.Brush);
  }
}

void Undo(TEditorState& e) {
  if (!e.Model.CanUndo()) return Say(e, "元に戻すものはありません", "nothing to undo");
  e.Model.Undo();
}

void Redo(TEditorState& e) {
  if (!e.Model.CanRedo()) return Say(e, "やり直すものはありません", "nothing to redo");
  e.Model.Redo();
}

// Keeps only the stage's number, not its cells, so a later copy takes what that stage holds at
// that moment.
void Mark(TEditorState& e) {
  e.MarkedStage = e.Model.Stage;
  const std::string n = std::to_string(e.Model.Stage + 1);
  Say(e, "ステージ" + n + "を選びました。 Vでここへ複写、Xで入れ替え",
      "stage " + n + " marked: V copies it here, X swaps it with this one");
}

void Paste(TEditorState& e) {
  if (e.MarkedStage < 0) return Say(e, "先にステージを選んでください (C)", "mark a stage first (C)");
  e.Model.CopyStage(e.MarkedStage, e.Model.Stage);
}

// The model exchanges the cells of the two stages and the view stays at the same position, so the
// marked stage's blocks appear here.
void Swap(TEditorState& e) {
  if (e.MarkedStage < 0) return Say(e, "先にステージを選んでください (C)", "mark a stage first (C)");
  const std::int32_t here = e.Model.Stage;
  e.Model.SwapStages(e.MarkedStage, here);
  e.Model.Stage = here;
}

// Unlike GoToStage this stops at the first and last stage, as moving a stage past an end has no
// position to go to. The view follows the moved stage.
void MoveStage(TEditorState& e, std::int32_t step) {
  const std::int32_t to = e.Model.Stage + step;
  if (to < 0 || to >= StageCount) return;
  e.Model.MoveStage(e.Model.Stage, to);
  e.Model.Stage = to;
}

void SetLast(TEditorState& e) {
  e.Model.SetLastStage(e.Model.Stage);
  const std::string n = std::to_string(e.Model.Stage + 1);
  Say(e, "テーマはステージ" + n + "で終わります", "the theme now ends at stage " + n);
}

// WarningAt must be back at 0 before EditorNextWarning, which shows the warning at that index and
// then advances it.
void Check(TEditorState& e) {
  e.Warnings = CheckStages(e.Model.Theme());
  e.WarningAt = 0;
  if (e.Warnings.empty()) return Say(e, "チェックで見つかったものはありません", "the checks find nothing to say");
  EditorNextWarning(e);
}

// The last step of every save, reached directly from ContinueSave or from the answer to the
// Replace question. It carries out the leaving or closing that an earlier question asked for, but
// only once the files are written.
void WriteNow(TScreen& screen, TEditorState& e) {
  std::string error;
  e.Question = TEditorQuestion::None;
  if (!SaveEditedTheme(e.Target, e.Model, error)) {
    // After a failed save the editor stays open with the theme still in memory. The pending leave
    // or close is dropped, or a later save would carry it out unasked, and clearing CloseAsked
    // lets the next attempt to close ask again.
    e.LeaveAfterSave = e.CloseAfterSave = e.CloseAsked = false;
    return Say(e, EditorText(e, "保存できません: ", "not saved: ") + error);
  }
  // Tells Leave that the catalogue has to be scanned again.
  e.Saved = true;
  PlayMenuSound(screen, SoundEnterv);
  Say(e, EditorText(e, "保存しました: ", "saved ") + "stage/" + e.Target.FileName);
  // Two themes of one title look the same in the theme select.
  const std::string title = FieldText(e.Model.Theme().Title);
  // The theme just saved may itself be in the list, so an entry counts as another theme only if
  // its file name or its folder differs. One match is enough: the break keeps the hint from being
  // added twice.
  for (const TThemeInfo& t : screen.Catalogue.Entries)
    if (t.Title == title && !(t.FileName == e.Target.FileName && t.Dir == e.Target.ThemeDir)) {
      e.Message += EditorText(e, "。 同じ題名のテーマがあります。F3 で題名を変えられます",
                              ". Another theme has this title: F3 gives it its own");
      break;
    }
  // Tested before leaving: when the program is to end there is no scene to go back to.
  if (e.CloseAfterSave) return screen.Platform.System().Terminate();
  if (e.LeaveAfterSave) EditorLeave(screen, e);
}

// Saving over the opened theme needs a yes first. A successful save clears AskBeforeReplacing, so
// later saves of the same theme go straight to WriteNow.
void ContinueSave(TScreen& screen, TEditorState& e) {
  if (e.Target.AskBeforeReplacing) {
    e.Question = TEditorQuestion::Replace;
    return;
  }
  WriteNow(screen, e);
}

// Goes without asking; EditorLeave is the one that checks for unsaved changes. It also runs after
// a no to that question, and then the edits are simply not written.
void Leave(TScreen& screen, TEditorState& e) {
  e.Open = false;
  e.Question = TEditorQuestion::None;
  PlayMenuSound(screen, SoundBackv);
  if (e.Saved) {
    // The menus list the saved theme at once.
    ScanThemes(screen.Dirs, screen.Catalogue, screen.Theme);
    // Positions in the list may have shifted with the scan, so the theme is looked up again by
    // file name and folder. The first entry stands in if it is not listed.
    screen.Session.Theme = 0;
    const auto& entries = screen.Catalogue.Entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].FileName == e.Target.FileName && entries[i].Dir == e.Target.ThemeDir)
        screen.Session.Theme = static_cast<std::int32_t>(i);
  }
  screen.Scene.SceneTimer = 0;
  // HandleEditorInput watches this value: once it is no longer SceneEditor, the keys still waiting
  // and the pointer are not handled.
  screen.Scene.Scene = e.ReturnScene;
  ResetSceneInput(screen.Scene, screen.Input);
  if (e.ReturnScene == SceneStageSelect && !screen.Catalogue.Entries.empty()) {
    LoadCurrentTheme(screen);
    // The stage being edited may lie beyond the theme's end, where Stage Select cannot go: editing
    // index 12 of a theme whose LastStage is 9 returns to 9.
    screen.Session.Stage = std::min(e.Model.Stage, screen.Theme.LastStage);
    ShowSelectedStage(screen);
    return;
  }
  screen.Session.Mode = ModeTitle;
  PlayMenuMusic(screen, TrackTitle);
}

// An answer may put up the next question at once. Each key matches just one of these answers, so a
// single press cannot answer both. F7 steps through the warnings without answering.
void HandleQuestionKey(TScreen& screen, TEditorState& e, std::int32_t key) {
  if (key == 'Y' || key == vk::Return) EditorAnswer(screen, e, true);
  if (key == 'N') EditorAnswer(screen, e, false);
  if (key == vk::Escape) EditorCancelQuestion(e);
  if (key == vk::F1 + 6 && e.Question == TEditorQuestion::SaveWithWarnings) EditorNextWarning(e);
}

// The order of the tests decides who gets a key: Shift and Ctrl first, then an open text field,
// then a question, and last the editor's commands.
void HandleKey(TScreen& screen, TEditorState& e, TEditorKey k) {
  // Pressing Shift pins the cursor's cell as one corner of a rectangle, and releasing it ends
  // that. Both modifiers are tracked before the field and question tests, or a release during
  // either would be missed and the key would seem held.
  if (k.Key == vk::Shift) {
    e.Shift = e.Anchored = k.Down;
    e.AnchorX = e.CursorX, e.AnchorY = e.CursorY;
    return;
  }
  if (k.Key == vk::Control) {
    e.Control = k.Down;
    return;
  }
  // The field gets releases as well as presses, as this comes before the test of k.Down.
  if (e.Field != TEditorField::None) return HandleEditorFieldKey(e, k);
  if (!k.Down || k.Key == 0) return;
  if (e.Question != TEditorQuestion::None) return HandleQuestionKey(screen, e, k.Key);
  // Cleared before the command runs, so that whatever the command has to say stays on show until
  // the next key.
  e.Message.clear();
  const std::int32_t key = k.Key;
  const bool ctrl = e.Control;
  std::int32_t digit = -1;
  if (key >= '0' && key <= '9') digit = key - '0';
  if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) digit = key - vk::Numpad0;
  // Digits of the main row and the number pad pick the brush: 7 sets kind 7, Ctrl+7 variant 7.
  // Nothing is placed yet.
  if (digit >= 0) {
    (ctrl ? e.Brush.Variant : e.Brush.Kind) = static_cast<std::int8_t>(digit);
    return;
  }
  switch (key) {
    case vk::Left: e.CursorX = std::max(0, e.CursorX - 1); break;
    case vk::Right: e.CursorX = std::min(GridSize - 1, e.CursorX + 1); break;
    case vk::Up: e.CursorY = std::max(0, e.CursorY - 1); break;
    case vk::Down: e.CursorY = std::min(GridSize - 1, e.CursorY + 1); break;
    case vk::Space: Place(e, false); break;
    // Ctrl+Delete empties the whole stage; without Ctrl it falls through to Backspace and erases
    // at the cursor.
    case vk::Delete:
      if (ctrl) {
        e.Model.ClearStage(e.Model.Stage);
        break;
      }
      [[fallthrough]];
    case vk::Back: Place(e, true); break;
    case vk::Prior:
      if (ctrl) {
        MoveStage(e, -1);
        break;
      }
      GoToStage(screen, e, e.Model.Stage - 1);
      break;
    case vk::Next:
      if (ctrl) {
        MoveStage(e, +1);
        break;
      }
      GoToStage(screen, e, e.Model.Stage + 1);
      break;
    case 'S':
      if (ctrl) {
        EditorSave(screen, e);
        break;
      }
      e.Brush.Shape = TBrushShape::Single;
      break;
    case 'T': e.Brush.Shape = TBrushShape::Tall; break;
    case 'W': e.Brush.Shape = TBrushShape::Wide; break;
    case 'Z':
      if (ctrl) Undo(e);
      break;
    case 'Y':
      if (ctrl) Redo(e);
      break;
    case 'M': e.Model.Mirror = !e.Model.Mirror; break;
    case 'R': ToggleReverse(e); break;
    case 'C': Mark(e); break;
    case 'V': Paste(e); break;
    case 'X': Swap(e); break;
    case 'L': SetLast(e); break;
    // The function keys have consecutive codes, so vk::F1 + 1 is F2 and vk::F1 + 6 is F7. The
    // button hints and the help list name these keys too and must change with them.
    case vk::F1: e.ShowHelp = !e.ShowHelp; break;
    case vk::F1 + 1: EditorSave(screen, e); break;
    case vk::F1 + 2: OpenEditorField(e, TEditorField::Title); break;
    case vk::F1 + 3: OpenEditorField(e, TEditorField::Author); break;
    case vk::F1 + 4: EditorTestPlay(screen, e); break;
    case vk::F1 + 5: OpenEditorField(e, TEditorField::Comment); break;
    case vk::F1 + 6: Check(e); break;
    case vk::Escape:
      // The first Esc only closes the help; it takes another to leave the editor.
      if (e.ShowHelp) {
        e.ShowHelp = false;
        break;
      }
      EditorLeave(screen, e);
      break;
    default: break;
  }
}

bool OnSpot(const TScreen& screen, TPaletteSpot spot, std::int32_t w, std::int32_t h) {
  const std::int32_t x = screen.Input.PointerX, y = screen.Input.PointerY;
  return x >= spot.X && x < spot.X + w && y >= spot.Y && y < spot.Y + h;
}

// Each picture is 8 pixels wide in steps of 10, so a press in the gap picks nothing. Kind 2 covers
// x 240 to 247, and 248 belongs to no kind.
void PickFromPalette(TScreen& screen, TEditorState& e) {
  for (std::int32_t i = 0; i < 10; ++i) {
    if (OnSpot(screen, KindSpot(i), 8, 8)) e.Brush.Kind = static_cast<std::int8_t>(i);
    if (OnSpot(screen, VariantSpot(i), 8, 8)) e.Brush.Variant = static_cast<std::int8_t>(i);
  }
  // Width and height by shape, in the order ShapeSpot uses: single, tall, wide. The cast below
  // needs TBrushShape to keep that order too.
  const std::int32_t sizes[3][2] = {{8, 8}, {8, 16}, {16, 8}};
  for (std::int32_t s = 0; s < 3; ++s)
    if (OnSpot(screen, ShapeSpot(s), sizes[s][0], sizes[s][1])) e.Brush.Shape = static_cast<TBrushShape>(s);
}

// Runs each frame and works out presses, drags and releases by comparing with the pointer and
// button state kept from the last one. A drag is one open stroke in the model, from the press to
// the release.
void HandlePointer(TScreen& screen, TEditorState& e) {
  if (screen.Settings.Keyboard) return;  // the cell cursor alone
  auto& in = screen.Input;
  std::int32_t x = 0, y = 0;
  const bool onGrid = CellOfPointer(screen, x, y);
  // The cursor follows the pointer only when it moves; a resting mouse would otherwise pull the
  // cursor back after every arrow key.
  const bool moved = in.PointerX != e.LastPointerX || in.PointerY != e.LastPointerY;
  e.LastPointerX = in.PointerX, e.LastPointerY = in.PointerY;
  if (onGrid && moved) e.CursorX = x, e.CursorY = y;
  const bool down = in.LeftDown || in.RightDown;
  const bool pressed = down && !e.ButtonWasDown;
  e.ButtonWasDown = down;
  // The release is handled before the tests of grid, question and field, so a stroke is closed
  // wherever the pointer is by then. Left open, it would swallow the following edits into its undo
  // step.
  if (!down) {
    if (e.Dragging) e.Model.EndStroke();
    e.Dragging = false;
    return;
  }
  if (pressed && !onGrid) PickFromPalette(screen, e);
  // A drag that leaves the stage is paused, not ended. DragX and DragY keep the last cell inside,
  // and on return a line joins it to the cell where the pointer comes back.
  if (!onGrid || e.Question != TEditorQuestion::None || e.Field != TEditorField::None) return;
  // With both buttons down the left one wins and the press places.
  const bool erase = !in.LeftDown;
  if (pressed) {
    e.Message.clear();
    // Dragging stays false here, so holding the button after filling a rectangle draws nothing
    // more.
    if (e.Anchored) {
      Place(e, erase);  // the rectangle from the Shift corner
      return;
    }
    e.Model.BeginStroke();
    e.Dragging = true, e.DragErases = erase, e.DragX = x, e.DragY = y;
    // A line of one cell rather than Paint: Line remembers the block it placed, which the next
    // lines of the drag need for spacing two-cell blocks.
    e.Model.Line(x, y, x, y, erase ? nullptr : &e.Brush);
    return;
  }
  if (e.Dragging && (x != e.DragX || y != e.DragY)) {
    // Every cell between the last one and this one, however fast the pointer went.
    e.Model.Line(e.DragX, e.DragY, x, y, e.DragErases ? nullptr : &e.Brush);
    e.DragX = x, e.DragY = y;
  }
}

// Breaks a text into lines of at most MessageWidth bytes, at a space if possible. CutShiftJis must
// return at least one byte each time, or the loop would not end.
std::vector<std::string> Wrap(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty()) {
    std::string line = CutShiftJis(rest, MessageWidth);
    if (line.size() < rest.size()) {
      const std::size_t space = line.find_last_of(' ');
      // A space in the first half of the line is ignored, as breaking there would waste most of
      // it. With a 40-byte text and its last fitting space at index 30, the line takes 31 bytes
      // and 9 are left.
      if (space != std::string::npos && space > MessageWidth / 2) line.resize(space + 1);
    }
    // Uses the length before the trailing spaces are stripped, so the space at the break does not
    // turn up at the start of the next line.
    rest.erase(0, line.size());
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The buttons' actions: value is a step where there is one.
TEditorState& EditorOf(TScreen& screen) { return *screen.Editor; }
// These wrappers give the commands the signature the menu table needs. They call the same
// functions as the keys, so a button and its key cannot drift apart.
void SaveItem(TScreen& s, std::int32_t) { EditorSave(s, EditorOf(s)); }
void HelpItem(TScreen& s, std::int32_t) { EditorOf(s).ShowHelp = !EditorOf(s).ShowHelp; }
void UndoItem(TScreen& s, std::int32_t) { Undo(EditorOf(s)); }
void RedoItem(TScreen& s, std::int32_t) { Redo(EditorOf(s)); }
void MirrorItem(TScreen& s, std::int32_t) { EditorOf(s).Model.Mirror = !EditorOf(s).Model.Mirror; }
void ReverseItem(TScreen& s, std::int32_t) { ToggleReverse(EditorOf(s)); }
// The step is the -1 or +1 given after the function in the item's row of the table.
void StageItem(TScreen& s, std::int32_t step) { GoToStage(s, EditorOf(s), EditorOf(s).Model.Stage + step); }
void MarkItem(TScreen& s, std::int32_t) { Mark(EditorOf(s)); }
void PasteItem(TScreen& s, std::int32_t) { Paste(EditorOf(s)); }
void SwapItem(TScreen& s, std::int32_t) { Swap(EditorOf(s)); }
void ClearItem(TScreen& s, std::int32_t) { EditorOf(s).Model.ClearStage(EditorOf(s).Model.Stage); }
void MoveItem(TScreen& s, std::int32_t step) { MoveStage(EditorOf(s), step); }
void LastItem(TScreen& s, std::int32_t) { SetLast(EditorOf(s)); }
void CheckItem(TScreen& s, std::int32_t) { Check(EditorOf(s)); }
void PlayItem(TScreen& s, std::int32_t) { EditorTestPlay(s, EditorOf(s)); }
void BackItem(TScreen& s, std::int32_t) { EditorLeave(s, EditorOf(s)); }

constexpr auto Once = TItemPress::Confirm;

constexpr TMenuItem EditorItems[] = {
    {28, 14, 5, "}Save", {"テーマを保存 (F2)", "Save theme (F2)"}, SaveItem},
    {34, 14, 5, "}Help", {"キーの一覧 (F1)", "The keys (F1)"}, HelpItem},
    {28, 15, 5, "}Undo", {"元に戻す (Ctrl+Z)", "Undo (Ctrl+Z)"}, UndoItem},
    {34, 15, 5, "}Redo", {"やり直す (Ctrl+Y)", "Redo (Ctrl+Y)"}, RedoItem},
    {28, 16, 5, "}Mirr", {"左右対称 (M)", "Mirror (M)"}, MirrorItem},
    {34, 16, 5, "}Rev.", {"リバースの見え方 (R)", "Reverse view (R)"}, ReverseItem},
    {28, 17, 5, "}Prev", {"前のステージ (PageUp)", "Prev. stage (PageUp)"}, StageItem, -1},
    {34, 17, 5, "}Next", {"次のステージ (PageDown)", "Next stage (PageDown)"}, StageItem, +1},
    {28, 18, 5, "}Mark", {"このステージを選ぶ (C)", "Mark this stage (C)"}, MarkItem},
    {34, 18, 5, "}Copy", {"選んだステージをここへ複写 (V)", "Copy marked stage here (V)"}, PasteItem},
    {28, 19, 5, "}Swap", {"選んだステージと入れ替え (X)", "Swap with marked stage (X)"}, SwapItem},
    {34, 19, 5, "}Clr.", {"このステージを消す (Ctrl+Del)", "Clear this stage (Ctrl+Del)"}, ClearItem},
    {28, 20, 5, "}<Mov", {"前へ移す (Ctrl+PageUp)", "Move up (Ctrl+PageUp)"}, MoveItem, -1},
    {34, 20, 5, "}Mov>", {"後ろへ移す (Ctrl+PageDown)", "Move down (Ctrl+PageDown)"}, MoveItem, +1},
    {28, 21, 5, "}Last", {"最終ステージにする (L)", "Set last stage (L)"}, LastItem},
    {34, 21, 5, "}Chk.", {"チェック (F7)", "Check (F7)"}, CheckItem},
    {28, 22, 5, "}Play", {"試しにプレイ (F5)", "Test play (F5)"}, PlayItem, 0, Once, nullptr, true},
    {34, 22, 5, "}Back", {"戻る (Esc)", "Back (Esc)"}, BackItem, 0, Once, nullptr, true},
};

}  // namespace

TPaletteSpot KindSpot(std::int32_t kind) { return {220 + 10 * kind, 44}; }
TPaletteSpot VariantSpot(std::int32_t variant) { return {220 + 10 * variant, 58}; }
TPaletteSpot ShapeSpot(std::int32_t shape) { return {220 + 14 * shape, 72}; }

// WarningAt is the index of the next warning, not of the one on show. With three warnings,
// repeated calls show 0, 1, 2 and then 0 again.
void EditorNextWarning(TEditorState& e) {
  if (e.Warnings.empty()) return;
  const TStageWarning& w = e.Warnings[e.WarningAt % e.Warnings.size()];
  e.WarningAt = (e.WarningAt + 1) % e.Warnings.size();
  e.Model.Stage = w.Stage;
  // A negative X means the warning names no cell, and the cursor stays put. Otherwise W's row is a
  // stored one and has to be flipped for the reverse view.
  if (w.X >= 0) {
    e.CursorX = w.X;
    e.CursorY = e.Model.Reverse ? GridSize - 1 - w.Y : w.Y;
  }
  // During a question EditorMessageLines builds the warning's line itself, so Message is left
  // alone.
  if (e.Question == TEditorQuestion::None) Say(e, StageWarningLine(w));
}

// Checks the theme anew on each save. Warnings do not forbid saving: they put up a question, and a
// yes goes on to ContinueSave, which may ask about replacing before anything is written.
void EditorSave(TScreen& screen, TEditorState& e) {
  e.Warnings = CheckStages(e.Model.Theme());
  e.WarningAt = 0;
  if (!e.Warnings.empty()) {
    // Set before EditorNextWarning, which looks at Question to decide whether to write a message.
    e.Question = TEditorQuestion::SaveWithWarnings;
    EditorNextWarning(e);
    return;
  }
  ContinueSave(screen, e);
}

void EditorAnswer(TScreen& screen, TEditorState& e, bool yes) {
  switch (e.Question) {
    case TEditorQuestion::None: break;
    case TEditorQuestion::SaveWithWarnings:
      // Cleared before going on, here and in the cases below, because the next call may put up a
      // question of its own that clearing afterwards would wipe out.
      e.Question = TEditorQuestion::None;
      if (yes) ContinueSave(screen, e);
      break;
    case TEditorQuestion::Replace:
      // No is not a cancel here: the theme is still saved, under a free name beside the old file.
      // Only Esc gives up the save.
      if (!yes) SaveUnderNewName(e.Target);
      WriteNow(screen, e);
      break;
    case TEditorQuestion::LeaveUnsaved:
      e.Question = TEditorQuestion::None;
      if (!yes) return Leave(screen, e);
      // Remembered across any further questions about warnings or replacing, until WriteNow acts
      // on it.
      e.LeaveAfterSave = true;
      EditorSave(screen, e);
      break;
    case TEditorQuestion::CloseUnsaved:
      e.Question = TEditorQuestion::None;
      if (!yes) return screen.Platform.System().Terminate();
      e.CloseAfterSave = true;
      EditorSave(screen, e);
      break;
  }
}

// Esc drops what was to follow the save as well as the question. A flag left set would make some
// later, ordinary save leave the editor or end the program.
void EditorCancelQuestion(TEditorState& e) {
  e.Question = TEditorQuestion::None;
  e.LeaveAfterSave = e.CloseAfterSave = e.CloseAsked = false;
}

// True means the question was put up and closing has to wait for its answer. Once CloseAsked is
// set a further call returns false, until a cancel or a failed save clears it. Text being typed in
// a field is dropped, so that Y and N reach the question.
bool EditorAsksBeforeClosing(TEditorState& e) {
  if (!e.Open || !e.Model.Dirty() || e.CloseAsked) return false;
  e.CloseAsked = true;
  if (e.TestPlaying) e.EndTestPlay = true;
  e.Field = TEditorField::None;
  e.FieldText.clear();
  e.ShowHelp = false;
  e.Question = TEditorQuestion::CloseUnsaved;
  return true;
}

void EditorLeave(TScreen& screen, TEditorState& e) {
  if (e.Model.Dirty()) {
    e.Question = TEditorQuestion::LeaveUnsaved;
    return;
  }
  Leave(screen, e);
}

void HandleEditorInput(TScreen& screen, TEditorState& e) {
  // The queue is emptied before any key is handled. If one of them leaves the editor, the rest are
  // dropped and do not wait for the next visit.
  const std::int32_t count = e.KeyCount;
  e.KeyCount = 0;
  for (std::int32_t i = 0; i < count && screen.Scene.Scene == SceneEditor; ++i)
    HandleKey(screen, e, e.Keys[static_cast<std::size_t>(i)]);
  if (screen.Scene.Scene == SceneEditor) HandlePointer(screen, e);
}

TMenu EditorMenu() { return EditorItems; }

void DrawEditorButtons(TScreen& screen, TEditorState& e) {
  DrawMenuLabels(screen, EditorMenu());
  // The keyboard alone, and a question, leave the buttons be.
  if (screen.Settings.Keyboard || e.Question != TEditorQuestion::None || e.Field != TEditorField::None) return;
  TestMenu(screen, EditorMenu());
}

std::vector<std::string> EditorMessageLines(const TEditorState& e) {
  std::vector<std::string> lines;
  switch (e.Question) {
    case TEditorQuestion::None:
      if (!e.Message.empty()) lines = Wrap(e.Message);
      break;
    case TEditorQuestion::SaveWithWarnings: {
      // WarningAt already points past the warning on show, so this steps one back. Adding the size
      // first keeps the unsigned value from going below 0: for three warnings and WarningAt 0 it
      // gives 2. Warnings must not be empty here, which EditorSave sees to before asking.
      const std::size_t shown = (e.WarningAt + e.Warnings.size() - 1) % e.Warnings.size();
      const std::string n = std::to_string(e.Warnings.size());
      lines = Wrap(EditorText(e, "警告" + n + "件: ", n + (e.Warnings.size() == 1 ? " warning: " : " warnings: ")) +
                   StageWarningLine(e.Warnings[shown]));
      // Fixed lines like these do not go through Wrap and must be written to fit MessageWidth in
      // both languages.
      lines.push_back(EditorText(e, "F7: 次の警告  保存しますか?", "F7: next warning. Save anyway?"));
      lines.push_back(EditorText(e, "Y: 保存する  N, Esc: 編集に戻る", "Y: save  N, Esc: keep editing"));
      break;
    }
    case TEditorQuestion::Replace:
      lines = Wrap(EditorText(e, "置き換えますか: ", "Replace ") + "stage/" + e.Target.FileName + "?");
      lines.push_back(EditorText(e, "Y: 置き換える", "Y: replace  N: save as a new"));
      lines.push_back(EditorText(e, "N: 新しい名前で保存  Esc: やめる", "theme  Esc: cancel"));
      break;
    case TEditorQuestion::LeaveUnsaved:
      lines.push_back(EditorText(e, "テーマは変更されています。", "The theme has changed. Save it?"));
      lines.push_back(EditorText(e, "Y: 保存する  N: 保存せずに戻る", "Y: save  N: leave unsaved"));
      lines.push_back(EditorText(e, "Esc: 編集を続ける", "Esc: keep editing"));
      break;
    case TEditorQuestion::CloseUnsaved:
      lines.push_back(EditorText(e, "テーマは変更されています。", "The theme has changed. Save it"));
      lines.push_back(EditorText(e, "Y: 保存して閉じる", "before closing?  Y: save and"));
      lines.push_back(EditorText(e, "N: 保存せずに閉じる", "close  N: close unsaved"));
      lines.push_back(EditorText(e, "Esc: 編集を続ける", "Esc: keep editing"));
      break;
  }
  return lines;
}

void DrawEditorHelp(TScreen& screen, const TEditorState& e) {
  struct TLine {
    const char* Japanese;
    const char* English;
  };
  static constexpr TLine Lines[] = {
      {"矢印, マウス: マスを選ぶ", "Arrows, pointer: the cell"},
      {"Space, 左ボタン: 置く", "Space, left button: place"},
      {"Del, 右ボタン: 消す", "Del, right button: erase"},
      {"Shift を押したまま: 四角く埋める", "Shift held: fill a rectangle"},
      {"0-9 種類  Ctrl+0-9 絵柄", "0-9 kind  Ctrl+0-9 variant"},
      {"S 1マス  T 縦長  W 横長", "S single  T tall  W wide"},
      {"Ctrl+Z 元に戻す  Ctrl+Y やり直す", "Ctrl+Z undo  Ctrl+Y redo"},
      {"M 左右対称  R リバースの見え方", "M mirror  R reverse view"},
      {"PgUp/PgDn ステージ, Ctrl: 移す", "PgUp/PgDn stage, Ctrl: move"},
      {"C 選ぶ  V ここへ複写  X 入れ替え", "C mark  V copy here  X swap"},
      {"Ctrl+Del 消去  L 最終ステージ", "Ctrl+Del clear  L last stage"},
      {"F3 題名  F4 作者  F6 コメント", "F3 title  F4 author  F6 comment"},
      {"F2 保存  F5 試す  F7 チェック", "F2 save  F5 play  F7 checks"},
      {"F1 この一覧  Esc 戻る", "F1 this list  Esc back"},
  };
  auto& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 1, 2, 27, 29);
  // Lines are 14 pixels apart, so the fourteenth and last starts at 22 + 13 * 14 = 204. Another
  // line needs room in the window above.
  std::int32_t y = 22;
  for (const TLine& line : Lines)
    DrawShadowedText(g, screen.Settings, EditorText(e, line.Japanese, line.English), 14, y), y += 14;
}

}  // namespace tabi
