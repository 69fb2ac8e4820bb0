// Fuzz target: the record file image, its check value and the ranking rules.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tabi::TRecordBook book;
  // An image the reader turns down ends the run; the checks below need a filled book.
  if (!tabi::RecordBookFromImage(std::span<const std::uint8_t>(data, size), book)) return 0;
  (void)(tabi::ComputeCheckValue(book) == book.CheckValue);
  tabi::TRecordBook back;
  // The books are compared through their images, so every byte written must survive the reading.
  if (!tabi::RecordBookFromImage(tabi::RecordImage(book), back) || tabi::RecordImage(back) != tabi::RecordImage(book))
    __builtin_trap();
  // A copy, because placing records changes the tables it came from.
  const tabi::TNormalRecord result = book.NormalScore[0];
  for (auto table : {tabi::TNormalTableKind::NormalScore, tabi::TNormalTableKind::NormalTime,
                     tabi::TNormalTableKind::NormalBroken}) {
    const std::int32_t rank = tabi::NormalRank(book, table, result);
    // RecordNotPlaced itself is a valid rank, and is passed on to PlaceNormalRecord too.
    if (rank < 0 || rank > tabi::RecordNotPlaced) __builtin_trap();
    tabi::PlaceNormalRecord(book, table, rank, result);
  }
  for (const auto& row : book.StageScore) (void)tabi::RecordName(row.Name).size();
  return 0;
}
