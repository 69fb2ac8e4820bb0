// Text typed on the keyboard (or given by an input method) for the name
// entry: which screens take it, and which of its characters the grid has.
#pragma once

#include <string_view>

#include "game/scene.h"

namespace tabi {

// The name entry takes typed text: there the letter keys type instead of acting.
bool TakesTypedText(const TSceneState& scene);

// The grid's code (48..126) a typed character enters, or 0 for none. Full-width
// forms enter their ASCII character; a blank, "!" and "." enter the grid's
// pictures of them ("{", "@", "^").
char NameGridCodeOf(std::string_view character);

// Adds the grid codes of the game text (Shift_JIS) typed to the input's typed
// text, leaving out what the grid lacks; a blank only when Space does not
// stand for the left button (keyboard mode).
void AddTypedName(TInputFlags& input, std::string_view gameText, bool keyboardMode);

}  // namespace tabi
