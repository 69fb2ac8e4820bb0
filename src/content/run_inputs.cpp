// The record books and archives a run read, for its replay.
#include "content/run_inputs.h"

#include <cstdio>

#include "platform/file_io.h"

namespace tabi {

// Supplies a run with its record books and replays, from disk or from memory, and remembers what
// it used. After UseBooks, Load and Save work on now_ alone, and first_ stays as given; otherwise
// Load puts a book into first_ once and refreshes now_ every time. Replays that are not written to
// disk go into memoryReplays_, which lookups try before the directory. Archives are recorded by
// hash, where an empty string stands for both a missing and an unreadable file.
std::string ArchiveHash(const std::string& path) {
  std::optional<TBytes> bytes;
  try {
    bytes = ReadFileIfPresent(path, MaxArchiveFileSize);
  } catch (const EInOutError&) {
    return "";
  }
  if (!bytes) return "";
  std::uint64_t h = 14695981039346656037ULL;
  for (std::uint8_t b : *bytes) h = (h ^ b) * 1099511628211ULL;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

namespace {

// A replay kept in memory, by its theme's book and its row whatever its rank.
std::string ReplayMemoryKey(const std::string& theme, bool reverse, const TRecordBook& book, const TReplayRow& row) {
  // The marker keeps the two books of a theme apart. Leaving out the rank means the replay is
  // still found after a better result pushes its row down.
  return theme + (reverse ? "|r|" : "|u|") + ReplayRowIdentity(book, row);
}

}  // namespace

void TRunInputs::UseBooks(TBooks books) {
  fromMemory_ = true;
  // Copied before the move below empties books.
  first_ = books;
  now_ = std::move(books);
}

TRecordLoad TRunInputs::Load(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book) {
  const TBookKey key{theme, reverse};
  if (fromMemory_) {
    // A book the recorded run never read was not there for it either.
    const auto found = now_.find(key);
    book = found != now_.end() ? found->second : DefaultRecordBook();
    // Only now_ learns of a default book made here; first_ keeps exactly the books handed to
    // UseBooks.
    now_[key] = book;
    return TRecordLoad::Loaded;
  }
  const bool writes = dirs.MayWrite(dirs.UserData);
  const TRecordLoad outcome = Files.Load(dirs.UserData, theme, reverse, book, writes);
  // Does nothing for a key already present, so a later load cannot replace what the run first saw.
  first_.try_emplace(key, book);
  now_[key] = book;
  return outcome;
}

bool TRunInputs::Save(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book,
                      const TReplayClaim* claim) {
  bool saved = true;
  std::string replay = claim && ReplayText ? ReplayText(*claim) : "";
  if (replay.size() > MaxDemoFileSize) {
    // Hours of play before the record: no demo reader would take it back.
    std::fprintf(stderr, "tabiwaru: the replay of this record is longer than a demo may be; it is not kept\n");
    // Only the replay is given up: the empty text goes on below and the record itself is still
    // saved.
    replay.clear();
  }
  // Counted before the save is tried, so a failed write is included.
  if (claim) lastClaim_ = *claim, ++claimsSaved_;
  if (!fromMemory_ && dirs.MayWrite(dirs.UserData)) {
    saved = Files.Save(dirs.UserData, theme, reverse, book, claim ? claim->Rows : std::vector<TReplayRow>{}, replay);
  } else {
    // Files.Save is not called on this path, so the two header values are set here, and saved
    // stays true.
    book.CheckValue = ComputeCheckValue(book);
    book.Version = RecordVersion;
    // Nothing is written: the replays of the rows set stay for this run.
    if (claim && !replay.empty())
      for (const TReplayRow& row : claim->Rows) memoryReplays_[ReplayMemoryKey(theme, reverse, book, row)] = replay;
  }
  // Done even when the write failed: now_ follows the run, not the disk.
  now_[{theme, reverse}] = book;
  return saved;
}

bool TRunInputs::HasReplay(const TGameDirs& dirs, const std::string& theme, bool reverse, const TRecordBook& book,
                           const TReplayRow& row) const {
  if (memoryReplays_.count(ReplayMemoryKey(theme, reverse, book, row))) return true;
  return dirs.WritesFiles && !ReplayOfRow(dirs.UserData, theme, reverse, book, row).empty();
}

std::string TRunInputs::ReplayOf(const TGameDirs& dirs, const std::string& theme, bool reverse, const TRecordBook& book,
                                 const TReplayRow& row) const {
  const auto kept = memoryReplays_.find(ReplayMemoryKey(theme, reverse, book, row));
  if (kept != memoryReplays_.end()) return kept->second;
  if (!dirs.WritesFiles) return "";
  const std::string path = ReplayOfRow(dirs.UserData, theme, reverse, book, row);
  if (path.empty()) return "";
  try {
    const TBytes bytes = ReadWholeFile(path, MaxDemoFileSize);
    return std::string(bytes.begin(), bytes.end());
  } catch (const EInOutError&) {
    // A failed read looks like no replay, so this can return "" for a row where HasReplay said
    // true.
    return "";
  }
}

void TRunInputs::NoteArchive(const std::string& themeDir, const std::string& fileName) {
  // An archive that could not be read is noted with "" and not tried again. themeDir must end in a
  // separator, as "stage/" is appended directly.
  if (archives_.count(fileName) == 0) archives_[fileName] = ArchiveHash(themeDir + "stage/" + fileName);
}

}  // namespace tabi
