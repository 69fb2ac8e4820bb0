// What the screens around play share: the playfield picture of a screen, the
// bar drawn on its own, the timers that keep running, the events, and the
// end-of-game ranking with its way into the name entry.
#pragma once

#include <cstdint>

#include "frontend/menu_table.h"
#include "frontend/screen.h"
#include "render/play_render.h"

namespace tabi {

// The catalogue's LastStage of the session's theme (15 without an entry).
std::int32_t LastStageOf(const TScreen& screen);
// What the HUD reads besides the playfield and the session.
TPlayView PlayViewOf(const TScreen& screen);
TPlayRender PlayRenderOf(TScreen& screen);

// The still picture of the result, clear and pause screens: wall, object
// shadows, blocks, balls and bar, beams and tokens, frame, HUD, effects.
void DrawStillPlayfield(TScreen& screen);
// The bar's pieces (BarSize long) dy pixels below its place, mixed at alpha.
void DrawBarBlended(TScreen& screen, std::int32_t dy, std::int32_t alpha);

// The effect timers of the rules; with cells, the cell timers first (a bomb
// that is still burning goes off and scores).
void RunEffectTimers(TScreen& screen);
void RunCellAndEffectTimers(TScreen& screen);

// Tells the desktop mascots.
void RaiseEvent(TScreen& screen, TGameEvent event);
void PointerTo(TScreen& screen, std::int32_t x, std::int32_t y);

// The pointer four pixels into the item of the table with this label: the
// pause menu's first item, the retry question's "}Yes", the name entry's "}OK".
void PointerOnto(TScreen& screen, TMenu menu, const char* label);

// The name entry opens on the result: the event, its music, the pointer on
// its end item, the letter position at 1.
void OpenNameEntry(TScreen& screen);
// The end of a Normal Game (game over, or the theme cleared with Stage 16):
// the ranks decide between the name entry, the scatter and the retry question.
void EndOfGameRanking(TScreen& screen);

}  // namespace tabi
