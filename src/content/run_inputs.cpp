// The record books and archives a run read, for its replay.
#include "content/run_inputs.h"

#include <cstdio>

#include "platform/file_io.h"

namespace tabi {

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

void TRunInputs::UseBooks(TBooks books) {
  fromMemory_ = true;
  first_ = books;
  now_ = std::move(books);
}

TRecordLoad TRunInputs::Load(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book) {
  const TBookKey key{theme, reverse};
  if (fromMemory_) {
    // A book the recorded run never read was not there for it either.
    const auto found = now_.find(key);
    book = found != now_.end() ? found->second : DefaultRecordBook();
    now_[key] = book;
    return TRecordLoad::Loaded;
  }
  const bool writes = dirs.MayWrite(dirs.UserData);
  const TRecordLoad outcome = Files.Load(dirs.UserData, theme, reverse, book, writes);
  first_.try_emplace(key, book);
  now_[key] = book;
  return outcome;
}

bool TRunInputs::Save(const TGameDirs& dirs, const std::string& theme, bool reverse, TRecordBook& book,
                      const TReplayClaim* claim) {
  bool saved = true;
  if (!fromMemory_ && dirs.MayWrite(dirs.UserData)) {
    const std::string replay = claim && ReplayText ? ReplayText(*claim) : "";
    saved = Files.Save(dirs.UserData, theme, reverse, book, claim ? claim->Rows : std::vector<TReplayRow>{}, replay);
  } else {
    book.CheckValue = ComputeCheckValue(book);
    book.Version = RecordVersion;
  }
  now_[{theme, reverse}] = book;
  return saved;
}

void TRunInputs::NoteArchive(const std::string& themeDir, const std::string& fileName) {
  if (archives_.count(fileName) == 0) archives_[fileName] = ArchiveHash(themeDir + "stage/" + fileName);
}

}  // namespace tabi
