// The record saver of the kill check: "save DIR" loads the records of a theme
// as the game does (a damaged file kept aside, the replays of no row
// removed), then places a row with its replay again and again, as a game
// that sets a record does, until it is killed; "check DIR" says whether the
// record file is whole and every row has its own whole replay, or is a row
// that never had one, and that the next start leaves no other file there.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "content/record_files.h"
#include "content/replay_files.h"
#include "platform/directory.h"
#include "platform/file_io.h"

namespace {

using namespace tabi;

constexpr const char* Theme = "t.bt2";
constexpr std::int32_t DefaultScore = 100;  // every default row's score

// A replay that names its row and ends with a mark, long enough for a kill
// to cut it in the middle of writing.
std::string ReplayOf(const TNormalRecord& row) {
  std::string text = "tabiwaru-demo 2\n# row " + std::to_string(row.Score) + " " + std::to_string(row.Time) + "\n";
  for (int i = 0; i < 2000; ++i) text += "wait 1\n";
  return text + "# end\n";
}

int Save(const std::string& dir) {
  RemoveLeftoverTemporaries(dir + "record");
  TRecordFiles files;
  TRecordBook book;
  files.Load(dir, Theme, false, book);
  std::mt19937 random(std::random_device{}());
  for (std::int32_t round = 1;; ++round) {
    // One point above a row picked at random: placed there, the rows below move.
    TNormalRecord row = book.NormalScore[random() % RecordRows];
    ++row.Score;
    row.Time = round;
    const std::int32_t rank = NormalRank(book, TNormalTableKind::NormalScore, row);
    PlaceNormalRecord(book, TNormalTableKind::NormalScore, rank, row);
    if (!files.Save(dir, Theme, false, book, {{"score", rank}}, ReplayOf(row))) return 1;
    if (round == 1) {
      std::puts("saving");
      std::fflush(stdout);
    }
  }
}

int Check(const std::string& dir) {
  TRecordBook book;
  // Nothing written: a damaged file must stay as the kill left it.
  if (TRecordFiles().Load(dir, Theme, false, book, false) != TRecordLoad::Loaded) {
    std::fprintf(stderr, "record_kill: %s is not whole\n", RecordFilePath(dir, Theme, false).c_str());
    return 1;
  }
  for (std::int32_t rank = 0; rank < RecordRows; ++rank) {
    const TNormalRecord& row = book.NormalScore[rank];
    const std::string path = ReplayOfRow(dir, Theme, false, book, {"score", rank});
    if (row.Score == DefaultScore) {
      if (path.empty()) continue;
      std::fprintf(stderr, "record_kill: the default row %d has a replay\n", rank + 1);
      return 1;
    }
    if (path.empty()) {
      std::fprintf(stderr, "record_kill: row %d (score %d) has no replay\n", rank + 1, row.Score);
      return 1;
    }
    const TBytes bytes = ReadWholeFile(path, 1 << 20);
    if (std::string(bytes.begin(), bytes.end()) != ReplayOf(row)) {
      std::fprintf(stderr, "record_kill: the replay of row %d is not whole or not its own\n", rank + 1);
      return 1;
    }
  }
  // What a kill left that belongs to no row goes at the next start.
  TRecordFiles().Load(dir, Theme, false, book);
  std::size_t rows = 0;
  for (std::int32_t rank = 0; rank < RecordRows; ++rank)
    rows += !ReplayOfRow(dir, Theme, false, book, {"score", rank}).empty();
  const std::size_t files = platform::ListFiles(ReplayDirectory(dir, Theme, false)).size();
  if (files != rows) {
    std::fprintf(stderr, "record_kill: %zu files beside %zu replays of rows after the next start\n", files, rows);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "check") != 0)) {
    std::fputs("usage: record_kill save|check DIR/\n", stderr);
    return 2;
  }
  const std::string dir = argv[2];
  return std::strcmp(argv[1], "save") == 0 ? Save(dir) : Check(dir);
}
