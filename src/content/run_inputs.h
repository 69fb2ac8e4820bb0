// What a run reads that a replay of it needs: the record books as it first
// read them and the theme archives it played. Every read and write of a
// record book goes through here, so that a watched replay can take its books
// from the replay instead of the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "content/game_dirs.h"
#include "content/record_files.h"
#include "content/records.h"
#include "content/replay_files.h"

namespace tabi {

// A record book: the theme's archive name and whether it is the reverse book.
using TBookKey = std::pair<std::string, bool>;
using TBooks = std::map<TBookKey, TRecordBook>;

// 64-bit FNV-1a of an archive's bytes, as 16 hex digits; "" when it cannot be read.
std::string ArchiveHash(const std::string& path);

class TRunInputs {
 public:
  // From now on books come from these (a replay's), never from the disk, and
  // saving one changes only the book in memory.
  void UseBooks(TBooks books);
  bool BooksFromMemory() const { return fromMemory_; }

  // The theme's book: from the disk through Files (created or repaired
  // there when the directories may be written), or the replay's.
  TRecordLoad Load(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book);
  // Sets the check value and keeps the book; writes it where the directories
  // may be written, with the replay of the game that set the rows placed
  // (when there is one: ReplayText).
  bool Save(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book,
            const TReplayClaim* claim = nullptr);

  // The replay of the run so far, claiming what its game achieved: set by
  // the program for the player's input and for a demo it plays.
  std::function<std::string(const TReplayClaim&)> ReplayText;

  // Whether that row of the theme's book has a replay: one this run set (kept
  // in memory when nothing is written), or, while files are written, the
  // one beside the record file.
  bool HasReplay(const TGameDirs& dirs, const std::string& theme, bool reverse, const TRecordBook& book,
                 const TReplayRow& row) const;
  // Its text; "" when it has none or it cannot be read.
  std::string ReplayOf(const TGameDirs& dirs, const std::string& theme, bool reverse, const TRecordBook& book,
                       const TReplayRow& row) const;
  // What the last game that set rows claimed when they were saved.
  const std::optional<TReplayClaim>& LastClaim() const { return lastClaim_; }
  std::int64_t ClaimsSaved() const { return claimsSaved_; }  // saves with a claim so far

  // Notes an archive the run played (its hash taken the first time).
  void NoteArchive(const std::string& themeDir, const std::string& fileName);

  const TBooks& FirstRead() const { return first_; }  // each book as the run first read it
  const TBooks& Touched() const { return now_; }      // each book the run read or saved, as it stands
  const std::map<std::string, std::string>& Archives() const { return archives_; }  // name, hash

  TRecordFiles Files;  // the record files on disk, and those this run leaves alone

 private:
  bool fromMemory_ = false;
  TBooks first_, now_;
  std::map<std::string, std::string> archives_;
  std::map<std::string, std::string> memoryReplays_;  // MemoryKey, the replay's text
  std::optional<TReplayClaim> lastClaim_;
  std::int64_t claimsSaved_ = 0;
};

}  // namespace tabi
