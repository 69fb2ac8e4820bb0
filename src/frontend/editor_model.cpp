// The stage editor's document: edits of a theme in memory and their history.
#include "frontend/editor_model.h"

#include <algorithm>
#include <cstdlib>

#include "core/sjis.h"

namespace tabi {
namespace {

// Kind -1 marks an empty cell, because 0 is a kind the brush can place.
constexpr TStageCell EmptyCell{-1, 0, 0};

bool InGrid(std::int32_t x, std::int32_t y) { return x >= 0 && x < GridSize && y >= 0 && y < GridSize; }

}  // namespace

TEditorModel::TEditorModel() { NewTheme(""); }

// Every cell has to be set to -1, as kind 0 would be a block. The title is cut to its field by
// CutShiftJis, and going through Open clears the history as well.
void TEditorModel::NewTheme(const std::string& title) {
  TTheme t;
  SetFieldText(t.Magic, "MGS4STG");
  t.Version = 122;
  SetFieldText(t.Title, CutShiftJis(title, t.Title.size()));
  t.LastStage = StageCount - 1;
  for (auto& stage : t.Kinds)
    for (auto& column : stage) column.fill(-1);
  Open(t, "");
}

// Starts the history afresh: old steps hold byte changes of another theme and would corrupt this
// one. serial_ and savedAt_ start equal, while nextSerial_ runs on. Mirror and Reverse stay as the
// user set them.
void TEditorModel::Open(const TTheme& theme, const std::string& comments) {
  theme_ = theme;
  comments_ = comments;
  commentsChanged_ = false;
  history_.clear();
  done_ = 0;
  depth_ = 0;
  serial_ = savedAt_ = 0;
  Stage = 0;
}

// Takes stored coordinates, as the theme keeps them. CellAt takes view coordinates and allows for
// Reverse.
TStageCell TEditorModel::StoredCell(std::int32_t xs, std::int32_t ys) const {
  return {theme_.Kinds[Stage][xs][ys], theme_.Variants[Stage][xs][ys], theme_.Shapes[Stage][xs][ys]};
}

TStageCell TEditorModel::CellAt(std::int32_t x, std::int32_t y) const {
  return StageCellAt(theme_, Stage, x, y, Reverse);
}

// Writes without a bounds check or a history entry: callers test InGrid first and work between
// Begin and Commit.
void TEditorModel::SetCell(std::int32_t xs, std::int32_t ys, TStageCell c) {
  theme_.Kinds[Stage][xs][ys] = c.Kind;
  theme_.Variants[Stage][xs][ys] = c.Variant;
  theme_.Shapes[Stage][xs][ys] = c.Shape;
}

// The block at a stored cell goes whole: a half takes its partner with it.
void TEditorModel::RemoveBlockAt(std::int32_t xs, std::int32_t ys) {
  // Shapes 1 and 2 are the upper and lower half of a tall block, 3 and 4 the left and right half
  // of a wide one. Removing (5, 7) with shape 1 also empties (5, 8).
  const std::int8_t shape = theme_.Shapes[Stage][xs][ys];
  std::int32_t px = xs, py = ys;
  if (shape == 1) py = ys + 1;
  if (shape == 2) py = ys - 1;
  if (shape == 3) px = xs + 1;
  if (shape == 4) px = xs - 1;
  static constexpr std::int8_t Partner[5] = {0, 2, 1, 4, 3};
  // The neighbour goes only if it really is the matching half. A loaded theme may hold a lone
  // half, and the block beside it must survive. The range test of shape has to come before it is
  // used as an index.
  if ((px != xs || py != ys) && InGrid(px, py) && shape >= 1 && shape <= 4 &&
      theme_.Shapes[Stage][px][py] == Partner[shape])
    SetCell(px, py, EmptyCell);
  SetCell(xs, ys, EmptyCell);
}

// One placement at a view cell, without the mirror.
void TEditorModel::PaintOne(std::int32_t x, std::int32_t y, const TBrush* brush) {
  if (!InGrid(x, y)) return;
  const auto stored = [&](std::int32_t vy) { return Reverse ? GridSize - 1 - vy : vy; };
  if (!brush) {
    RemoveBlockAt(x, stored(y));
    return;
  }
  const std::int32_t x2 = brush->Shape == TBrushShape::Wide ? x + 1 : x;
  const std::int32_t y2 = brush->Shape == TBrushShape::Tall ? y + 1 : y;
  // A two-cell block that would stick out of the grid is not placed at all, and nothing under it
  // is removed.
  if (!InGrid(x2, y2)) return;
  // Whatever stands on either cell is taken away whole first, or a covered half would leave its
  // partner behind.
  RemoveBlockAt(x, stored(y));
  if (x2 != x || y2 != y) RemoveBlockAt(x2, stored(y2));
  const TStageCell cell{brush->Kind, brush->Variant, 0};
  if (brush->Shape == TBrushShape::Single) {
    SetCell(x, stored(y), cell);
  } else if (brush->Shape == TBrushShape::Wide) {
    SetCell(x, stored(y), {cell.Kind, cell.Variant, 3});
    SetCell(x2, stored(y), {cell.Kind, cell.Variant, 4});
  } else {
    // The upper half is the one higher on the stored stage.
    const std::int32_t top = std::min(stored(y), stored(y2));
    SetCell(x, top, {cell.Kind, cell.Variant, 1});
    SetCell(x, top + 1, {cell.Kind, cell.Variant, 2});
  }
}

void TEditorModel::PaintView(std::int32_t x, std::int32_t y, const TBrush* brush) {
  PaintOne(x, y, brush);
  if (!Mirror) return;
  // A wide block at x covers x and x + 1; its mirror starts at 22 - x.
  const bool wide = brush && brush->Shape == TBrushShape::Wide;
  // With 24 columns a single block at 5 is mirrored to 18. A wide one at 5 covers 5 and 6, so its
  // mirror starts at 17 and covers 17 and 18. A wide block at 11 is its own mirror and is not
  // placed twice.
  const std::int32_t mx = GridSize - 1 - x - (wide ? 1 : 0);
  if (mx != x) PaintOne(mx, y, brush);
}

// Begin and Commit nest, and each Begin needs its Commit. Only the outermost pair takes the
// snapshot and makes the step, which is how a whole drag is undone at once.
void TEditorModel::Begin() {
  if (depth_++ > 0) return;
  before_ = ThemeToBytes(theme_);
  commentsBefore_ = comments_;
  commentsChangedBefore_ = commentsChanged_;
  stepStage_ = Stage;
}

void TEditorModel::Commit() {
  if (--depth_ > 0) return;
  const TBytes after = ThemeToBytes(theme_);
  TStep step;
  // A step keeps just the bytes that differ. Offsets are stored in 16 bits, so the theme's bytes
  // must not exceed 65536.
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before_[i]) step.Changes.push_back({static_cast<std::uint16_t>(i), before_[i], after[i]});
  step.ChangesComments = comments_ != commentsBefore_;
  if (step.Changes.empty() && !step.ChangesComments) return;  // nothing changed: no step
  if (step.ChangesComments) {
    step.CommentsBefore = commentsBefore_;
    step.CommentsAfter = comments_;
    step.CommentsChangedBefore = commentsChangedBefore_;
  }
  step.Stage = stepStage_;
  step.SerialBefore = serial_;
  // Each new state gets a number never used before, and Undo brings the old one back. If state 5
  // was saved, undone to 4 and then edited, the result is 6 or higher and cannot pass for the
  // saved one.
  step.SerialAfter = serial_ = nextSerial_++;
  // A new edit discards the steps that could still be redone, since they no longer follow from the
  // present theme.
  history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(done_), history_.end());
  history_.push_back(std::move(step));
  if (history_.size() > EditorUndoSteps) history_.pop_front();
  done_ = history_.size();
}

void TEditorModel::BeginStroke() {
  if (depth_ == 0) lineHasLast_ = false;
  Begin();
}
void TEditorModel::EndStroke() {
  // The test makes a release harmless if Open has reset the depth during a drag.
  if (depth_ > 0) Commit();
}

void TEditorModel::Paint(std::int32_t x, std::int32_t y, const TBrush& brush) {
  Begin();
  PaintView(x, y, &brush);
  Commit();
}

void TEditorModel::Erase(std::int32_t x, std::int32_t y) {
  Begin();
  PaintView(x, y, nullptr);
  Commit();
}

void TEditorModel::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, const TBrush* brush) {
  if (depth_ == 0) lineHasLast_ = false;  // a stroke's lines go on from its last block
  Begin();
  // Bresenham's line: every cell the pointer passed, however fast it moved.
  const std::int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const std::int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Plots a cell, then steps in x, y or both by the error term. From (0, 0) to (2, 1) it visits
  // (0, 0), (1, 1) and (2, 1).
  std::int32_t err = dx + dy;
  for (;;) {
    // A line of two-cell blocks places every other cell, or each would take the last one away.
    const bool wide = brush && brush->Shape == TBrushShape::Wide, tall = brush && brush->Shape == TBrushShape::Tall;
    // Dragging a wide brush from x 4 to 7 places blocks at 4 and 6 and skips 5 and 7. The last
    // block is remembered between the lines of a stroke, so the spacing holds across frames.
    const bool covered = lineHasLast_ && ((wide && y0 == lineLastY_ && std::abs(x0 - lineLastX_) == 1) ||
                                          (tall && x0 == lineLastX_ && std::abs(y0 - lineLastY_) == 1));
    if (!covered) {
      PaintView(x0, y0, brush);
      lineHasLast_ = true, lineLastX_ = x0, lineLastY_ = y0;
    }
    if (x0 == x1 && y0 == y1) break;
    const std::int32_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  Commit();
}

void TEditorModel::Rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, const TBrush* brush) {
  Begin();
  // Two-cell blocks are laid two apart so they do not replace each other. With an odd width the
  // last one reaches a cell past the corner: columns 3 to 5 get wide blocks at 3 and 5, the second
  // covering 6.
  const std::int32_t stepX = brush && brush->Shape == TBrushShape::Wide ? 2 : 1;
  const std::int32_t stepY = brush && brush->Shape == TBrushShape::Tall ? 2 : 1;
  for (std::int32_t y = std::min(y0, y1); y <= std::max(y0, y1); y += stepY)
    for (std::int32_t x = std::min(x0, x1); x <= std::max(x0, x1); x += stepX) PaintView(x, y, brush);
  Commit();
}

void TEditorModel::CopyStage(std::int32_t from, std::int32_t to) {
  if (from == to) return;
  Begin();
  theme_.Kinds[to] = theme_.Kinds[from];
  theme_.Variants[to] = theme_.Variants[from];
  theme_.Shapes[to] = theme_.Shapes[from];
  // Undo and Redo show the stage that was changed, which need not be the one on show when Begin
  // ran.
  stepStage_ = to;
  Commit();
}

void TEditorModel::ClearStage(std::int32_t stage) {
  Begin();
  for (auto& column : theme_.Kinds[stage]) column.fill(-1);
  theme_.Variants[stage] = {};
  theme_.Shapes[stage] = {};
  stepStage_ = stage;
  Commit();
}

void TEditorModel::SwapStages(std::int32_t a, std::int32_t b) {
  Begin();
  std::swap(theme_.Kinds[a], theme_.Kinds[b]);
  std::swap(theme_.Variants[a], theme_.Variants[b]);
  std::swap(theme_.Shapes[a], theme_.Shapes[b]);
  stepStage_ = b;
  Commit();
}

// The stages between shift by one to close the gap: moving 2 to 5 puts the old 3, 4 and 5 at 2, 3
// and 4. All three layers must rotate alike, or blocks would lose their variants and shapes.
// LastStage stays the same number.
void TEditorModel::MoveStage(std::int32_t from, std::int32_t to) {
  Begin();
  for (TStageLayer* layer : {&theme_.Kinds, &theme_.Variants, &theme_.Shapes}) {
    auto& l = *layer;
    if (from < to) std::rotate(l.begin() + from, l.begin() + from + 1, l.begin() + to + 1);
    if (from > to) std::rotate(l.begin() + to, l.begin() + from, l.begin() + from + 1);
  }
  stepStage_ = to;
  Commit();
}

void TEditorModel::SetLastStage(std::int32_t stage) {
  Begin();
  theme_.LastStage = std::clamp(stage, 0, StageCount - 1);
  Commit();
}

// Too long a text is refused, not cut, and the theme stays as it was. The limit counts bytes, so
// twelve Japanese characters need 24.
bool TEditorModel::SetField(std::span<std::uint8_t> field, const std::string& text, const char* name,
                            std::string& error) {
  if (text.size() > field.size()) {
    error = std::string("the ") + name + " is " + std::to_string(text.size()) + " bytes long; it holds at most " +
            std::to_string(field.size()) + " (a Japanese character takes two)";
    return false;
  }
  if (text.find('\0') != std::string::npos) return error = std::string("the ") + name + " cannot hold NUL", false;
  Begin();
  SetFieldText(field, text);
  Commit();
  return true;
}

bool TEditorModel::SetTitle(const std::string& text, std::string& error) {
  return SetField(theme_.Title, text, "title", error);
}

bool TEditorModel::SetAuthor(const std::string& text, std::string& error) {
  return SetField(theme_.Author, text, "author", error);
}

// The flag is set after Begin, which keeps its old value for Undo to restore.
void TEditorModel::SetComments(const std::string& comments) {
  Begin();
  comments_ = comments;
  commentsChanged_ = true;
  Commit();
}

// done_ counts the steps in force: those before it can be undone, those from it on redone. The old
// bytes are patched into the theme's byte form and read back, so one path serves every kind of
// edit.
void TEditorModel::Undo() {
  if (!CanUndo()) return;
  const TStep& step = history_[--done_];
  TBytes bytes = ThemeToBytes(theme_);
  for (const TChange& c : step.Changes) bytes[c.At] = c.Before;
  ThemeFromBytes(bytes, theme_);
  if (step.ChangesComments) {
    comments_ = step.CommentsBefore;
    commentsChanged_ = step.CommentsChangedBefore;
  }
  serial_ = step.SerialBefore;
  Stage = step.Stage;
}

void TEditorModel::Redo() {
  if (!CanRedo()) return;
  const TStep& step = history_[done_++];
  TBytes bytes = ThemeToBytes(theme_);
  for (const TChange& c : step.Changes) bytes[c.At] = c.After;
  ThemeFromBytes(bytes, theme_);
  if (step.ChangesComments) {
    comments_ = step.CommentsAfter;
    commentsChanged_ = true;
  }
  serial_ = step.SerialAfter;
  Stage = step.Stage;
}

}  // namespace tabi
