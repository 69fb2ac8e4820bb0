// The stage editor's document: a theme of 16 stages in memory, the edits an
// author makes to it, and their undo history. Plain and headless: the editor
// screen and the tests drive it alike.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "content/theme.h"

namespace tabi {

// What the editor places: a block's kind and variant (0..9 each) as a single
// cell, a tall block (two cells down) or a wide one (two cells across).
enum class TBrushShape : std::uint8_t { Single, Tall, Wide };

struct TBrush {
  std::int8_t Kind = 0;
  std::int8_t Variant = 0;
  TBrushShape Shape = TBrushShape::Single;
};

// The undo history keeps at least this many steps.
constexpr std::size_t EditorUndoSteps = 256;

class TEditorModel {
 public:
  TEditorModel();

  // A new theme: 16 empty stages, every one played, the given title.
  void NewTheme(const std::string& title);
  // The theme as loaded (its stage set as stored) and the bytes of its
  // comments file ("" when it has none); the history is cleared.
  void Open(const TTheme& theme, const std::string& comments);

  const TTheme& Theme() const { return theme_; }
  const std::string& Comments() const { return comments_; }
  bool CommentsChanged() const { return commentsChanged_; }
  // Changed since it was opened or last saved.
  bool Dirty() const { return savedAt_ != serial_; }
  void MarkSaved() { savedAt_ = serial_; }

  // The stage being edited (0..15) and how it is seen. In the reverse view
  // cells are given as the reverse stage is played (upside down); mirror
  // mode repeats every edit at the cell mirrored left to right.
  std::int32_t Stage = 0;
  bool Reverse = false;
  bool Mirror = false;

  // The cell as the view shows it.
  TStageCell CellAt(std::int32_t x, std::int32_t y) const;

  // Edits of the current stage in view cells, each one undo step. A block
  // placed over others removes every block it covers, whole; one that does
  // not fit the grid places nothing.
  void Paint(std::int32_t x, std::int32_t y, const TBrush& brush);
  void Erase(std::int32_t x, std::int32_t y);
  // A line of cells from one cell to the other, both included.
  void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, const TBrush* brush);
  // Every cell of the rectangle between two corners (erased when brush is null).
  void Rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, const TBrush* brush);

  // A stroke: the edits until EndStroke are one undo step (a drag of the mouse).
  void BeginStroke();
  void EndStroke();

  // Stage operations, each one undo step.
  void CopyStage(std::int32_t from, std::int32_t to);
  void ClearStage(std::int32_t stage);
  void SwapStages(std::int32_t a, std::int32_t b);
  // Takes the stage out and puts it back at position to, the ones between moving up or down.
  void MoveStage(std::int32_t from, std::int32_t to);
  void SetLastStage(std::int32_t stage);
  // False with a message when the text (Shift_JIS) does not fit the 17-byte field.
  bool SetTitle(const std::string& text, std::string& error);
  bool SetAuthor(const std::string& text, std::string& error);
  // Replaces the comments file's bytes (one undo step).
  void SetComments(const std::string& comments);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }
  // Undo and redo go to the stage that the step changed.
  void Undo();
  void Redo();

 private:
  struct TChange {
    std::uint16_t At;
    std::uint8_t Before, After;
  };
  struct TStep {
    std::vector<TChange> Changes;
    // Only a step that changed the comments keeps them (a file may be large).
    bool ChangesComments = false;
    std::string CommentsBefore, CommentsAfter;
    bool CommentsChangedBefore = false;
    std::int32_t Stage = 0;
    std::uint64_t SerialBefore = 0, SerialAfter = 0;
  };

  void Begin();
  void Commit();
  void SetCell(std::int32_t xs, std::int32_t ys, TStageCell cell);
  TStageCell StoredCell(std::int32_t xs, std::int32_t ys) const;
  void RemoveBlockAt(std::int32_t xs, std::int32_t ys);
  void PaintOne(std::int32_t x, std::int32_t y, const TBrush* brush);
  void PaintView(std::int32_t x, std::int32_t y, const TBrush* brush);
  bool SetField(std::span<std::uint8_t> field, const std::string& text, const char* name, std::string& error);

  TTheme theme_;
  std::string comments_;
  bool commentsChanged_ = false;
  // The state before the open step, while one is open (depth counts nesting).
  TBytes before_;
  std::string commentsBefore_;
  bool commentsChangedBefore_ = false;
  std::int32_t depth_ = 0;
  std::int32_t stepStage_ = 0;
  // The last cell a line placed a block at, while a stroke goes on.
  bool lineHasLast_ = false;
  std::int32_t lineLastX_ = 0, lineLastY_ = 0;
  std::deque<TStep> history_;
  std::size_t done_ = 0;  // steps of history_ in effect
  std::uint64_t serial_ = 0, nextSerial_ = 1, savedAt_ = 0;
};

}  // namespace tabi
