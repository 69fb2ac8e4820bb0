// The name entry's way in, for the end of a game that set a record.
#pragma once

#include "frontend/screen.h"

namespace tabi {

// Where the end item is: the pointer goes there on entry and after the eighth character.
constexpr std::int32_t NameEndPointerX = 260;
constexpr std::int32_t NameEndPointerY = 188;

// Opens the name entry: the cursor on the first character, the pointer on
// the end item, its music and the new-record event.
void EnterNameEntry(TScreen& screen);

}  // namespace tabi
