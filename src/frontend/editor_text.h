// The stage editor's text fields: the theme's title and author and a stage's
// comment, typed as Japanese or ASCII and kept in Shift_JIS.
#pragma once

#include <string>

#include "frontend/editor.h"

namespace tabi {

// Opens a field on what it holds now; the frame loop turns text input on while one is open.
void OpenEditorField(TEditorState& editor, TEditorField field);
// A key or typed text while a field is open.
void HandleEditorFieldKey(TEditorState& editor, const TEditorKey& key);
// The field over the foot of the stage.
void DrawEditorField(TScreen& screen, const TEditorState& editor);

// The text in Shift_JIS; false with a message naming the first character
// that has no Shift_JIS form.
bool TextToShiftJis(const std::string& utf8, const std::string& what, std::string& sjis, std::string& error);

}  // namespace tabi
