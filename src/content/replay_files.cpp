// The replays kept beside a record file, and the order that keeps them
// whole together with it.
#include "content/replay_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "content/catalogue.h"
#include "platform/file_io.h"
#include "core/file_path.h"
#include "core/fnv.h"
#include "platform/directory.h"

namespace tabi {

namespace {

// Ties replay files to record rows purely by name, with no index stored anywhere: the name is
// computed from the row's contents, so a changed row stops matching its old file. Saving compares
// the names the new book calls for with the files present, copies replays whose rank changed, lets
// the caller commit the record file, and only then deletes what no row claims. Dropping the rank
// from a name gives the identity by which a moved row is recognised.
constexpr const char* ReplayNormalTables[] = {"score", "time", "broken"};
constexpr const char* ReplayStageTables[] = {"stage-score", "stage-time"};

// Mixes in all nine bytes, also those after the NUL, so equal names must be padded equally.
void MixName(std::uint32_t& h, const std::array<char, 9>& name) {
  for (char c : name) FnvMix(h, static_cast<std::uint8_t>(c));
}

// FNV-1a of the table's name and every field of the row.
std::uint32_t ReplayRowHash(const TRecordBook& book, const TReplayRow& row) {
  std::uint32_t h = FnvStart;
  // The table name goes in first, so a game that sets the same numbers in two tables gets a
  // different hash for each.
  for (char c : row.Table) FnvMix(h, static_cast<std::uint8_t>(c));
  for (std::size_t t = 0; t < 3; ++t) {
    if (row.Table != ReplayNormalTables[t]) continue;
    // The index is cast to the enum, so ReplayNormalTables must keep the order of
    // TNormalTableKind. Rank is used unchecked and must be 0..9 here, or 0..15 for the stage
    // tables below.
    const TNormalRecord& r = NormalTableOf(book, static_cast<TNormalTableKind>(t))[row.Rank];
    MixName(h, r.Name), FnvMix(h, r.Score), FnvMix(h, r.Stage), FnvMix(h, r.Broken), FnvMix(h, r.Time);
  }
  if (row.Table == ReplayStageTables[0] || row.Table == ReplayStageTables[1]) {
    const TStageRecord& r = (row.Table == ReplayStageTables[0] ? book.StageScore : book.StageTime)[row.Rank];
    MixName(h, r.Name), FnvMix(h, r.Score), FnvMix(h, r.MaxHit), FnvMix(h, r.Time);
  }
  return h;
}

// The name without its rank: what stays when the row moves.
std::string ReplayIdentityOf(const std::string& fileName) {
  const auto first = fileName.rfind('-');
  // Searches from the end because a table name may contain a hyphen itself:
  // "stage-score-03-89abcdef.demo" becomes "stage-score-89abcdef.demo". With first at 0, first - 1
  // would wrap round and search the whole name, hence the extra test.
  const auto second = first == std::string::npos || first == 0 ? std::string::npos : fileName.rfind('-', first - 1);
  if (second == std::string::npos) return "";
  return fileName.substr(0, second) + fileName.substr(first);
}

bool IsReplayFileName(const std::string& name) { return name.size() > 5 && name.ends_with(".demo"); }

}  // namespace

std::vector<TReplayRow> AllRows() {
  std::vector<TReplayRow> rows;
  for (const char* t : ReplayNormalTables)
    for (std::int32_t r = 0; r < RecordRows; ++r) rows.push_back({t, r});
  for (const char* t : ReplayStageTables)
    for (std::int32_t r = 0; r < 16; ++r) rows.push_back({t, r});
  return rows;
}

std::string ReplayDirectory(const std::string& userDir, const std::string& themeFileName, bool reverse) {
  return userDir + "record/" + ThemeBaseName(themeFileName) + (reverse ? "_reverse/" : "/");
}

std::string ReplayFileName(const TRecordBook& book, const TReplayRow& row) {
  // The longest name, with "stage-score", takes 28 characters and the NUL.
  char text[48];
  std::snprintf(text, sizeof text, "%s-%02d-%08x.demo", row.Table.c_str(), row.Rank + 1,
                static_cast<unsigned>(ReplayRowHash(book, row)));
  return text;
}

std::string ReplayRowIdentity(const TRecordBook& book, const TReplayRow& row) {
  return ReplayIdentityOf(ReplayFileName(book, row));
}

std::string ReplayOfRow(const std::string& userDir, const std::string& themeFileName, bool reverse,
                        const TRecordBook& book, const TReplayRow& row) {
  const std::string path = ReplayDirectory(userDir, themeFileName, reverse) + ReplayFileName(book, row);
  std::error_code ec;
  // The error_code overload reports a missing directory as false instead of throwing.
  return std::filesystem::is_regular_file(FilePath(path), ec) ? path : "";
}

void RemoveOrphanReplays(const std::string& userDir, const std::string& themeFileName, bool reverse,
                         const TRecordBook& book) {
  const std::string dir = ReplayDirectory(userDir, themeFileName, reverse);
  // Must be built from the book that the record file now holds; any other book would condemn
  // replays still in use.
  std::set<std::string> kept;
  for (const TReplayRow& row : AllRows()) kept.insert(ReplayFileName(book, row));
  RemoveLeftoverTemporaries(dir);
  for (const std::string& name : platform::ListFiles(dir)) {
    if (!IsReplayFileName(name) || kept.count(name)) continue;
    // A file that cannot be removed is passed over and stays until a later clean-up.
    std::error_code ec;
    std::filesystem::remove(FilePath(dir + name), ec);
  }
}

bool SaveBookWithReplays(const std::string& userDir, const std::string& themeFileName, bool reverse,
                         const TRecordBook& book, const std::vector<TReplayRow>& placed, const std::string& replayText,
                         const std::function<bool()>& saveBook) {
  const std::string dir = ReplayDirectory(userDir, themeFileName, reverse);
  // The replays there are, by the row they belong to whatever its rank.
  std::map<std::string, std::string> byRow;
  // An interrupted save can leave the same identity under two ranks; try_emplace keeps the first
  // one listed.
  for (const std::string& name : platform::ListFiles(dir))
    if (IsReplayFileName(name)) byRow.try_emplace(ReplayIdentityOf(name), name);
  std::error_code ec;
  // Made only when there is a replay to write, so saving without one creates no empty directory.
  if (!placed.empty() && !replayText.empty()) std::filesystem::create_directories(FilePath(dir), ec);
  bool whole = true;
  try {
    const auto bytes = [](const std::string& s) {
      return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    for (const TReplayRow& row : AllRows()) {
      const std::string name = ReplayFileName(book, row);
      const bool setNow = std::find(placed.begin(), placed.end(), row) != placed.end();
      if (setNow && !replayText.empty()) {
        WriteFileAtomic(dir + name, bytes(replayText));
        continue;
      }
      const auto had = byRow.find(ReplayIdentityOf(name));
      // Unmoved rows need no work. If a new best score pushes a row from rank 0 to 1, its
      // "score-01-89abcdef.demo" is found by identity and copied to "score-02-89abcdef.demo".
      if (had == byRow.end() || had->second == name) continue;
      // A row that moved: its replay under the new name, the old one kept
      // until the record file says the row moved.
      WriteFileAtomic(dir + name, ReadWholeFile(dir + had->second, MaxDemoFileSize));
    }
  } catch (const EInOutError& e) {
    std::fprintf(stderr, "tabiwaru: a replay cannot be kept: %s\n", e.what());
    // The throw ended the loop, so later rows may lack their new copies. The book is still saved,
    // but clearing this flag skips the clean-up, which would delete the old files as orphans.
    whole = false;
  }
  // Must save the same rows as book. Setting CheckValue or Version in it is harmless, since
  // neither enters the file names.
  if (!saveBook()) return false;
  // Replays that could not be moved keep their old files for the player to find.
  if (whole) RemoveOrphanReplays(userDir, themeFileName, reverse, book);
  // Speaks for the record file alone; a replay that was not kept is only reported on stderr.
  return true;
}

}  // namespace tabi
