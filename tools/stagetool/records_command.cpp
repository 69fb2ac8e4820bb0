// tabiwaru-tool records: a record file as tables, or a fresh default one.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "content/records.h"
#include "tool.h"

namespace tabi::tool {
namespace {

// Minutes, seconds and milliseconds: 83456 ms gives 1, 23 and 456, shown as 1'23"456. Minutes are
// not wrapped into hours; they are padded to three places to keep the column straight.
std::string Clock(std::int32_t ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%3d'%02d\"%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
  return buf;
}

// The name as the game's font draws it: "{" is the font's blank.
std::string ShownName(const std::array<char, 9>& stored) {
  // The replacement works on a copy, so the stored name keeps its "{" characters.
  std::string name = RecordName(stored);
  std::replace(name.begin(), name.end(), '{', ' ');
  return name;
}

void ShowNormal(const char* title, const TNormalTable& rows) {
  std::printf("%s\n  rank name        score stage broken        time\n", title);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const TNormalRecord& row = rows[r];
    // Ranks come from the row's position, counted from 1; nothing is sorted here, so the tables
    // appear in the order the file holds them.
    std::printf("  %4zu %-8s %9d %5d %6d %s\n", r + 1, ShownName(row.Name).c_str(), row.Score, row.Stage, row.Broken,
                Clock(row.Time).c_str());
  }
}

void ShowStages(const char* title, const TStageTable& rows) {
  std::printf("%s\n  stage name        score maxhit        time\n", title);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const TStageRecord& row = rows[r];
    // The stage number is the row's position plus 1, as the record itself is not asked for one.
    std::printf("  %5zu %-8s %9d %6d %s\n", r + 1, ShownName(row.Name).c_str(), row.Score, row.MaxHit,
                Clock(row.Time).c_str());
  }
}

int Show(const TArgs& args) {
  if (args.size() != 1) throw TUsageError{"records show takes one FILE.brf"};
  const TBytes bytes = ReadWholeFile(args[0], MaxRecordFileSize);
  TRecordBook book;
  // Both refusals come before any table is printed, so a rejected file leaves standard output
  // empty, explains itself on the error stream and returns 1.
  if (!RecordBookFromImage(bytes, book)) {
    std::cerr << "tabiwaru-tool: " << args[0] << ": " << bytes.size()
              << " bytes, a record file holds 1636; the game resets it\n";
    return 1;
  }
  // The value is computed again from the loaded book and compared with the stored one, so this has
  // to follow a successful load.
  if (ComputeCheckValue(book) != book.CheckValue) {
    std::cerr << "tabiwaru-tool: " << args[0]
              << ": not a record file of this game, or a damaged one (its check value is wrong); the game resets it\n";
    return 1;
  }
  std::printf("%s: version %d, check value ok\n", args[0].c_str(), book.Version);
  ShowNormal("Normal Game by score", book.NormalScore);
  ShowNormal("Normal Game by time", book.NormalTime);
  ShowNormal("Normal Game by blocks broken", book.NormalBroken);
  ShowStages("Stage Select by score", book.StageScore);
  ShowStages("Stage Select by time", book.StageTime);
  return 0;
}

int Default(const TArgs& args) {
  if (args.size() != 1) throw TUsageError{"records default takes one OUT.brf"};
  // The book is turned into its file image in memory first, then handed to WriteOutput in one
  // piece.
  const auto image = RecordImage(DefaultRecordBook());
  WriteOutput(args[0], TBytes(image.begin(), image.end()));
  return 0;
}

}  // namespace

int RecordsCommand(const TArgs& args) { return RunSubcommand("records", {{"show", Show}, {"default", Default}}, args); }

}  // namespace tabi::tool
