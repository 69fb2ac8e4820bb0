// Every record keeps the replay of the game that set it: one file per row in
// record/THEME/ (record/THEME_reverse/ for the reverse book), named after
// the table, the rank and a hash of the row, so that a file belongs to a row
// only while the record file holds that very row at that rank.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/records.h"

namespace tabi {

// A row of a record book: Table is "score", "time", "broken" (the Normal
// Game's tables, Rank 0..9) or "stage-score", "stage-time" (the stage bests,
// Rank the stage 0..15).
struct TReplayRow {
  std::string Table;
  std::int32_t Rank = 0;
  bool operator==(const TReplayRow&) const = default;
};

// What a replay says its game achieved; the game played again must agree.
struct TReplayClaim {
  std::string Theme;  // the archive's file name
  bool Reverse = false;
  std::int32_t Mode = 0;   // ModeNormalGame or ModeStageSelect
  std::int32_t Stage = 0;  // the session's stage when the name was entered (0-based)
  std::int32_t Score = 0;
  std::int32_t Time = 0;  // play time in milliseconds (the session's PlayTime)
  std::int32_t Broken = 0;
  std::int32_t MaxHit = 0;
  std::vector<TReplayRow> Rows;  // the rows the game set
  bool operator==(const TReplayClaim&) const = default;
};

// Every row of every table of book, in file order.
std::vector<TReplayRow> AllRows();

// "record/THEME/" below userDir, or "record/THEME_reverse/".
std::string ReplayDirectory(const std::string& userDir, const std::string& themeFileName, bool reverse);
// "score-03-89abcdef.demo": the table, the rank from 1 (the stage from 1)
// and the row's hash.
std::string ReplayFileName(const TRecordBook& book, const TReplayRow& row);

// "score-89abcdef": what names the row's replay whatever its rank.
std::string ReplayRowIdentity(const TRecordBook& book, const TReplayRow& row);

// The replay file of that row of book, or "" when it has none.
std::string ReplayOfRow(const std::string& userDir, const std::string& themeFileName, bool reverse,
                        const TRecordBook& book, const TReplayRow& row);

// Saves book with the replays of its rows: first the replay of every row set
// now (placed, replayText) and of every row that moved, under their new
// names; then the record file (saveBook, the one commit); then every file of
// the directory that belongs to no row of book goes. A kill at any point
// leaves each row of the record file on disk with its replay, or without one
// only when it never had one. False when the record file was not saved
// (what was written for it is then left for the next clean-up).
bool SaveBookWithReplays(const std::string& userDir, const std::string& themeFileName, bool reverse,
                         const TRecordBook& book, const std::vector<TReplayRow>& placed, const std::string& replayText,
                         const std::function<bool()>& saveBook);

// Removes the files of the directory that belong to no row of book (what a
// killed save left behind, the replays of rows that fell off). Never throws.
void RemoveOrphanReplays(const std::string& userDir, const std::string& themeFileName, bool reverse,
                         const TRecordBook& book);

}  // namespace tabi
