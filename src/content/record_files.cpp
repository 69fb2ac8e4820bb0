// Loading, repairing and saving record files, and what this run leaves alone.
#include "content/record_files.h"

#include <filesystem>
#include <optional>

#include "core/file_path.h"

namespace tabi {

// Loads a theme's record book, falling back to the defaults when its file is missing, damaged or
// unreadable, and saves books together with their replays. Load and Save share leftAlone_, the
// paths this object must not write: a failed read, or a damaged file that cannot be copied aside,
// puts a path there, and Save then refuses it. That protection works only if a path is loaded
// before it is saved, through the same object.
std::string DamagedRecordPath(const std::string& recordPath) { return recordPath + ".damaged"; }

namespace {

// The replays of a damaged file's rows go aside with it (record/THEME.damaged/),
// replacing the ones kept before.
void KeepReplaysAside(const std::string& userDir, const std::string& themeFileName, bool reverse) {
  // The last character is dropped as the path's trailing separator, so that the suffix joins the
  // directory's own name.
  std::string dir = ReplayDirectory(userDir, themeFileName, reverse);
  dir.pop_back();
  std::error_code ec;
  if (!std::filesystem::is_directory(FilePath(dir), ec)) return;
  // The older copy has to go first, since a directory cannot be renamed onto one that is not
  // empty.
  std::filesystem::remove_all(FilePath(dir + ".damaged"), ec);
  std::filesystem::rename(FilePath(dir), FilePath(dir + ".damaged"), ec);
}

}  // namespace

// The set holds the kind's number followed by the key, so one path can still be told once under
// each kind.
void TRecordFiles::TellOnce(TFailure kind, const std::string& detail, const std::string& key) {
  if (told_.insert(std::to_string(static_cast<int>(kind)) + (key.empty() ? detail : key)).second)
    ReportFailure(kind, detail);
}

// Writes a copy and leaves the original in place; the Save that follows in Load is what replaces
// it. If the copy fails, the path is left alone, or that Save would destroy the only one.
bool TRecordFiles::KeepDamaged(const std::string& path, const TBytes& bytes) {
  const std::string kept = DamagedRecordPath(path);
  std::string error;
  if (WriteFileAtomic(kept, bytes, error)) {
    ReportFailure(TFailure::RecordsDamaged,
                  path + " fails its check; it is kept as " + kept + " and the records start from the defaults");
    return true;
  }
  leftAlone_.insert(path);
  ReportFailure(TFailure::RecordsUnreadable, path + " fails its check and cannot be kept aside (" + error +
                                                 "); it is left as it is, and records set in this run are not saved");
  return false;
}

TRecordLoad TRecordFiles::Load(const std::string& userDir, const std::string& themeFileName, bool reverse,
                               TRecordBook& book, bool writeFiles) {
  const std::string path = RecordFilePath(userDir, themeFileName, reverse);
  // Set before the read, so every return but Loaded leaves the caller with the defaults.
  book = DefaultRecordBook();
  std::optional<TBytes> bytes;
  try {
    bytes = ReadFileIfPresent(path, MaxRecordFileSize);
  } catch (const EInOutError& e) {
    leftAlone_.insert(path);
    TellOnce(TFailure::RecordsUnreadable, std::string(e.what()) +
                                              "; the records start from the defaults, and the file is left as it is "
                                              "(records set in this run are not saved)");
    return TRecordLoad::Unreadable;
  }
  if (bytes) {
    // Parsed into a book of its own, so that an image failing halfway or by its check value never
    // reaches the caller's.
    TRecordBook loaded;
    if (RecordBookFromImage(*bytes, loaded) && ComputeCheckValue(loaded) == loaded.CheckValue) {
      book = loaded;
      if (writeFiles && !LeftAlone(path)) RemoveOrphanReplays(userDir, themeFileName, reverse, book);
      return TRecordLoad::Loaded;
    }
    // The tamper rule: the defaults are played. The file goes aside first.
    if (writeFiles && !LeftAlone(path) && !KeepDamaged(path, *bytes)) return TRecordLoad::Unreadable;
    // Has to come before the Save below, which removes replays that no row of the new book holds.
    if (writeFiles) KeepReplaysAside(userDir, themeFileName, reverse);
  }
  if (writeFiles && !LeftAlone(path)) Save(userDir, themeFileName, reverse, book);
  // Tells what was found, not what was written: a failed Save, or writeFiles being false, gives
  // the same result.
  return bytes ? TRecordLoad::Repaired : TRecordLoad::Created;
}

bool TRecordFiles::Save(const std::string& userDir, const std::string& themeFileName, bool reverse, TRecordBook& book,
                        const std::vector<TReplayRow>& placed, const std::string& replayText) {
  const std::string path = RecordFilePath(userDir, themeFileName, reverse);
  // The caller's book gets both fields even when the save is then refused or fails.
  book.CheckValue = ComputeCheckValue(book);
  book.Version = RecordVersion;
  if (LeftAlone(path)) {
    TellOnce(TFailure::RecordsNotSaved, path + " could not be read, and it is left as it is");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(FilePath(userDir + "record"), ec);
  const auto image = RecordImage(book);
  return SaveBookWithReplays(userDir, themeFileName, reverse, book, placed, replayText, [&] {
    std::string error;
    if (WriteFileAtomic(path, image, error)) return true;
    // Each try names another temporary file: the player hears of a file once.
    TellOnce(TFailure::RecordsNotSaved, path + ": " + error + "; they stay in memory", path);
    return false;
  });
}

}  // namespace tabi
