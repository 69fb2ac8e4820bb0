// The record saver of the kill check: "save DIR" loads the records of a theme
// as the game does (a damaged file kept aside), then saves them again and
// again, a row's score one higher each time, until it is killed; "check DIR"
// says whether the record file is whole.
#include <cstdio>
#include <cstring>
#include <string>

#include "content/record_files.h"
#include "platform/file_io.h"

namespace {

constexpr const char* Theme = "t.bt2";

int Save(const std::string& dir) {
  tabi::RemoveLeftoverTemporaries(dir + "record");
  tabi::TRecordFiles files;
  tabi::TRecordBook book;
  files.Load(dir, Theme, false, book);
  for (std::int64_t i = 1;; ++i) {
    ++book.NormalScore[0].Score;
    if (!files.Save(dir, Theme, false, book)) return 1;
    if (i == 1) {
      std::puts("saving");
      std::fflush(stdout);
    }
  }
}

int Check(const std::string& dir) {
  tabi::TRecordBook book;
  // Nothing written: a damaged file must stay as the kill left it.
  const tabi::TRecordLoad load = tabi::TRecordFiles().Load(dir, Theme, false, book, false);
  if (load == tabi::TRecordLoad::Loaded) return 0;
  std::fprintf(stderr, "record_kill: %s is not whole\n", tabi::RecordFilePath(dir, Theme, false).c_str());
  return 1;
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
