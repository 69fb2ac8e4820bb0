// The stage editor's keys, pointer and buttons, and the texts it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/editor.h"

namespace tabi {

// Where a palette picture lies on the picture (its top-left corner).
struct TPaletteSpot {
  std::int32_t X, Y;
};
TPaletteSpot KindSpot(std::int32_t kind);
TPaletteSpot VariantSpot(std::int32_t variant);
TPaletteSpot ShapeSpot(std::int32_t shape);  // 0 single, 1 tall, 2 wide

// This frame's keys (in order), then the pointer and its buttons over the
// stage and the palette.
void HandleEditorInput(TScreen& screen, TEditorState& editor);
// The buttons of the panel, drawn and pressed like menu items.
void DrawEditorButtons(TScreen& screen, TEditorState& editor);
// The message or the question on show, as lines that fit under the stage.
std::vector<std::string> EditorMessageLines(const TEditorState& editor);
// The keys, over the stage.
void DrawEditorHelp(TScreen& screen, const TEditorState& editor);

// The commands, for the keys, the buttons and the tests alike.
void EditorSave(TScreen& screen, TEditorState& editor);
void EditorAnswer(TScreen& screen, TEditorState& editor, bool yes);
void EditorCancelQuestion(TEditorState& editor);
// Leaves for the scene the editor came from, asking first when the theme changed.
void EditorLeave(TScreen& screen, TEditorState& editor);
// A Stage Select game of the stage on show (as the reverse view shows it)
// from the editor's theme in memory, writing no records.
void EditorTestPlay(TScreen& screen, TEditorState& editor);
// The next warning of the checks, the cursor taken to its stage and cell.
void EditorNextWarning(TEditorState& editor);

}  // namespace tabi
