// The record files of one run: loading with repair, the one place a record
// file is written, and the files this run must leave alone.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/records.h"
#include "content/replay_files.h"
#include "core/failure.h"

namespace tabi {

enum class TRecordLoad {
  Loaded,      // the file was whole
  Created,     // there was no file: defaults, written
  Repaired,    // short or failing its check value: kept aside, defaults written
  Unreadable,  // there but not readable, or damaged and not to be kept aside:
               // defaults in memory, and the file is never written in this run
};

// Where a damaged record file is kept before the defaults replace it:
// path + ".damaged" (the newest damaged one).
std::string DamagedRecordPath(const std::string& recordPath);

// One for the program's lifetime (TGame); a fresh one reads files as a new
// run would. Failures are told through ReportFailure: a damaged file when
// it is found, a file left alone once a run.
class TRecordFiles {
 public:
  // Fills book for the theme from userDir + "record/" (RecordFilePath).
  // A missing file gives the defaults, written at once; a damaged one is
  // kept as DamagedRecordPath, then the defaults replace it. A file that is
  // there but cannot be read (no permission, a read error, far too large)
  // gives the defaults and is never written in this run: it may still hold
  // the player's rows. Without writeFiles (a watched demo) nothing is written.
  // Beside a whole file, the replays of no row (what a killed save left)
  // go; beside a damaged one, the replay directory is kept aside with it.
  TRecordLoad Load(const std::string& userDir, const std::string& themeFileName, bool reverse, TRecordBook& book,
                   bool writeFiles = true);

  // Sets CheckValue and Version 1551 and writes the book atomically; the
  // only writer of record files and of the replays kept with their rows
  // (SaveBookWithReplays: replayText for the rows placed now, the replays
  // of rows that moved, then the record file, then the replays of no row).
  // False, the book kept, when it cannot be written or the file is one this
  // run leaves alone.
  bool Save(const std::string& userDir, const std::string& themeFileName, bool reverse, TRecordBook& book,
            const std::vector<TReplayRow>& placed = {}, const std::string& replayText = "");

  // True for a file found unreadable (or not kept aside) in this run.
  bool LeftAlone(const std::string& path) const { return leftAlone_.count(path) != 0; }

 private:
  // Reports unless the same kind and key (the detail by default) were reported before in this run.
  void TellOnce(TFailure kind, const std::string& detail, const std::string& key = {});
  // Keeps bytes as the damaged copy of path; false (and path left alone) when it cannot.
  bool KeepDamaged(const std::string& path, const TBytes& bytes);

  std::set<std::string> leftAlone_;
  std::set<std::string> told_;
};

}  // namespace tabi
