// What the theme select, the stage select and the records screen do with the
// chosen catalogue entry: its records, its stage set, its stage on show.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/screen.h"

namespace tabi {

// The records of Session.Theme (the reverse book while Session.Reverse). A
// watched demo reads them without creating or repairing the file.
void LoadThemeRecords(TScreen& screen);
// What the session's game achieved and the rows it set (its ranks, or the
// stage bests it beat), as a replay claims it.
TReplayClaim ClaimOfGame(const TScreen& screen);
// Saves the book of the session's theme (in memory only when the run writes
// nothing), with the replay of the game that just set its rows.
void SaveThemeRecords(TScreen& screen);
// Whether that row of the session's book has a replay to watch.
bool RowHasReplay(const TScreen& screen, const TReplayRow& row);
// Asks for the row's replay to be played over the screen (the records screen
// or the stage select stays as it is beneath).
void WatchRowReplay(TScreen& screen, const TReplayRow& row);
// The glyph that marks a row with a replay: one no name holds (the name
// entry offers "0" to DEL).
constexpr const char* ReplayMark = "*";

// The stage set of Session.Theme into Theme. A damaged or vanished archive
// leaves the theme that was loaded: the catalogue is trusted.
void LoadCurrentTheme(TScreen& screen);
// The last index of the catalogue, wrapping steps use it.
std::int32_t LastThemeIndex(const TScreen& screen);

// A line of the theme select: "%-16s/%2d %-16s" of the title, the number of
// stages and the author, counted in bytes.
std::string ThemeLine(const TThemeInfo& entry);

// The stage on show after a step or a theme change: set up, its backwall,
// the stage-start event.
void ShowSelectedStage(TScreen& screen);

// Session.Theme one step back or on, wrapping round the catalogue.
void StepTheme(TScreen& screen, std::int32_t step);

}  // namespace tabi
