// The stage editor as a screen: its state beside the game's, the keys the
// form hands it, and how the menus and the command line open it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/stage_checks.h"
#include "frontend/editor_files.h"
#include "frontend/editor_model.h"
#include "frontend/screen.h"
#include "game/playfield.h"

namespace tabi {

// What the editor waits for an answer to.
enum class TEditorQuestion : std::uint8_t {
  None,
  SaveWithWarnings,  // the checks found something: save anyway?
  Replace,           // the portable game's own file: replace it, or save under a new name?
  LeaveUnsaved,      // leaving a changed theme: save first?
  CloseUnsaved,      // the window is closed on a changed theme: save first?
};

struct TEditorKey {
  std::int32_t Key = 0;  // 0: typed text
  bool Down = true;
  std::string Text;  // UTF-8
};

// The text being typed: the theme's title or author, or a stage's comment.
enum class TEditorField : std::uint8_t { None, Title, Author, Comment };

struct TEditorState {
  bool Open = false;
  TEditorModel Model;
  TEditorTarget Target;
  TBrush Brush;
  std::int32_t CursorX = 11, CursorY = 8;  // the cell cursor, in view cells
  TScene ReturnScene = SceneTitle;         // where Esc goes
  bool EditRequest = false;                // E on the stage select asked for the editor
  bool Saved = false;                      // a save in this visit: the menus list themes again

  // Keys the form handed over since the last frame, in order; held modifiers.
  std::array<TEditorKey, 64> Keys{};
  std::int32_t KeyCount = 0;
  bool Shift = false, Control = false;

  // The rectangle's first corner while Shift is held.
  bool Anchored = false;
  std::int32_t AnchorX = 0, AnchorY = 0;
  // A drag of a mouse button over the grid: one stroke, painting or erasing.
  bool Dragging = false, DragErases = false, ButtonWasDown = false;
  std::int32_t DragX = 0, DragY = 0;
  std::int32_t LastPointerX = -1, LastPointerY = -1;

  // The marked stage that paste copies from and swap exchanges with.
  std::int32_t MarkedStage = -1;

  TEditorQuestion Question = TEditorQuestion::None;
  bool LeaveAfterSave = false;          // the save was asked for on the way out
  bool CloseAfterSave = false;          // ... on closing the window
  bool CloseAsked = false;              // a second close of the window closes it
  std::vector<TStageWarning> Warnings;  // of the last save or check
  std::size_t WarningAt = 0;
  std::string Message;  // shown until the next edit or key
  TEditorField Field = TEditorField::None;
  std::string FieldText;  // UTF-8 while typed; lines of a comment split by LF
  bool ShowHelp = false;
  TLanguage Language = TLanguage::Japanese;  // of the editor's own texts, as start-up chose

  // A test play runs: what it changes of the game's state is put back after it.
  bool TestPlaying = false;
  bool EndTestPlay = false;  // Esc asked to come back
  struct TBeforeTestPlay {
    TTheme Theme;
    TSession Session;
    TRecordBook Records;
    std::int32_t PointerX = 0, PointerY = 0;
  };
  std::unique_ptr<TBeforeTestPlay> BeforeTestPlay = std::make_unique<TBeforeTestPlay>();

  // The stage as play sets it up, drawn by play's own renderers.
  std::unique_ptr<TPlayfield> View = std::make_unique<TPlayfield>();
  TSession ViewSession;
};

// The form's key handlers hand every key to the editor while it is on screen,
// and the text typed, in the order they came.
void QueueEditorKey(TEditorState& editor, std::int32_t key, bool down);
void QueueEditorText(TEditorState& editor, const std::string& utf8);
// The text cell row the editor's message and field windows end above.
std::int32_t EditorFootRow(const TScreen& screen);
// The editor's own text in its language, as game text (Shift_JIS); the
// Japanese is written in UTF-8.
std::string EditorText(const TEditorState& editor, const std::string& japanese, const std::string& english);
// While one of its fields is open the editor takes typed text.
bool EditorTakesText(const TSceneState& scene, const TEditorState& editor);

// Once a frame before the scene runs: a test play that has ended (Esc, or
// its flow reached a menu) gives the editor back as it was.
void WatchTestPlay(TScreen& screen);

// During a test play, the comment of its stage as the editor holds it (true);
// false when no test play runs.
bool TestPlayComments(const TScreen& screen, TStageComments& comments);

// The window is being closed: true when the editor holds a changed theme and
// asks first (a test play ends for the question); a second close closes.
bool EditorAsksBeforeClosing(TEditorState& editor);

// Opens the editor on the theme of that file name (a new name starts an
// empty theme) at stage (0-based); Esc returns to returnScene.
void OpenEditor(TScreen& screen, const std::string& themeFile, std::int32_t stage, TScene returnScene);

}  // namespace tabi
