// What every menu screen shares: the pointer, the frame's order, items that
// are pressed by a confirm or held by the left button, the three menu sounds
// and the Escape key as the back item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/screen.h"

namespace tabi {

// The game's own pointer: two pixels a frame by the arrow keys in keyboard
// mode, one per mouse unit otherwise, kept on the picture.
void UpdatePointer(TScreen& screen);

// A menu frame begins with the pointer update and the drifting background...
void BeginMenuFrame(TScreen& screen);
// ...and ends with the pointer drawn over everything.
void EndMenuFrame(TScreen& screen);

// True while the pointer is on the 8-pixel-high item at (x, y), w wide; draws
// its highlight bar and help chip.
bool MenuItemAt(TScreen& screen, std::int32_t x, std::int32_t y, std::int32_t w, std::string_view help);
// The item is pressed: the pointer is on it and the player confirms (once,
// then repeating while the button stays held).
bool ItemPressed(TScreen& screen, std::int32_t x, std::int32_t y, std::int32_t w, std::string_view help);

// A menu sound at the pointer: SoundChoicev steps and pages, SoundEnterv
// enters or confirms, SoundBackv goes back.
void PlayMenuSound(TScreen& screen, TSound sound);

// True once when Escape asked to go back; the request is cleared.
bool TakeBackRequest(TScreen& screen);

// The game's own text in Shift_JIS from a UTF-8 literal of the sources,
// converted on first use and kept for the rest of the run.
const std::string& GameText(const char* utf8);

// A menu track (TrackTitle, TrackSelect, TrackNameEntry) after the game directory.
void PlayMenuMusic(TScreen& screen, const char* track);
// The music stops.
void StopMusic(TScreen& screen);

}  // namespace tabi
