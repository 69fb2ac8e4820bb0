// The record image, its defaults, ranking and placing.
#include <gtest/gtest.h>

#include "content/records.h"

namespace tabi {
namespace {

// Reads four bytes as a little-endian signed number, independent of the machine's own byte order.
// Indexing is unchecked, so at + 3 must stay below RecordFileSize.
std::int32_t I32At(const std::array<std::uint8_t, RecordFileSize>& b, std::size_t at) {
  // The top byte is made unsigned before the shift, since a byte of 0x80 or more moved up 24 bits
  // would not fit a signed int; the outer cast brings negative values back.
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The default stage 3 matters only to the time table, which NormalRank opens to ClearedStage
// alone; BeatsRow gives the expected answers without it.
TNormalRecord Normal(std::int32_t score, std::int32_t time, std::int32_t broken, std::int32_t stage = 3) {
  TNormalRecord r;
  SetRecordName(r.Name, "Player");
  r.Score = score, r.Time = time, r.Broken = broken, r.Stage = stage;
  return r;
}

TEST(RecordImage, FieldsLieWhereTheFileHasThem) {
  TRecordBook book = DefaultRecordBook();
  // Each edit takes another table, row and value, so a wrong table start, row size or field offset
  // shows up as a mismatch below.
  book.NormalScore[1].Score = 111;
  book.NormalTime[0].Time = 222;
  book.NormalBroken[9].Broken = 333;
  book.StageScore[15].MaxHit = 444;
  book.StageTime[2].Score = 555;
  SetRecordName(book.StageTime[2].Name, "LongerThanEight");
  const auto image = RecordImage(book);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data())), "MGS4");
  EXPECT_EQ(I32At(image, 20), 1551);
  // Table start 28, plus one row of 28 bytes, plus 12 for Score: byte 68. Ten such rows put the
  // next tables at 308 and 588.
  EXPECT_EQ(I32At(image, 28 + 28 + 12), 111);
  EXPECT_EQ(I32At(image, 308 + 24), 222);
  EXPECT_EQ(I32At(image, 588 + 9 * 28 + 20), 333);
  // Stage rows take 24 bytes: 868 + 360 + 16 = 1244. Sixteen of them end at 1252, where StageTime
  // starts.
  EXPECT_EQ(I32At(image, 868 + 15 * 24 + 16), 444);
  EXPECT_EQ(I32At(image, 1252 + 2 * 24 + 12), 555);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 1252 + 48)), "LongerTh");
  // A double-byte character that would not fit whole is left out.
  std::array<char, 9> name{};
  // Seven letters leave one byte of eight, too little for the pair, so both its bytes are dropped.
  SetRecordName(name, "ABCDEFG\x83\x41");
  EXPECT_EQ(RecordName(name), "ABCDEFG");
  // Six letters and the pair fill all eight bytes, and the Z is cut.
  SetRecordName(name, "ABCDEF\x83\x41Z");
  EXPECT_EQ(RecordName(name), "ABCDEF\x83\x41");
  TRecordBook back;
  ASSERT_TRUE(RecordBookFromImage(image, back));
  // Comparing images instead of fields covers every byte that the reading and writing share.
  EXPECT_EQ(RecordImage(back), image);
}

TEST(RecordImage, DefaultsAreTheProductsOwn) {
  const TRecordBook book = DefaultRecordBook();
  EXPECT_EQ(RecordName(book.NormalScore[4].Name), "Tabiwaru");
  EXPECT_EQ(book.NormalScore[4].Broken, 5);
  EXPECT_EQ(book.NormalScore[4].Time, 59999999);
  // One digit shorter than the default time in the score table; the two tables do not share a
  // value.
  EXPECT_EQ(book.NormalTime[9].Time, 5999999);
  EXPECT_EQ(book.NormalBroken[9].Broken, 1);
  EXPECT_EQ(book.StageTime[15].Score, 0);
  EXPECT_EQ(book.StageTime[15].Time, 59999999);
}

TEST(Ranking, BeatsRowComparesFieldsInTheTablesOrder) {
  struct TCase {
    TNormalTableKind table;
    TNormalRecord result, row;
    bool beats;
  };
  using K = TNormalTableKind;
  // Score table: higher score, then less time, then fewer broken. Time table: less time, then
  // higher score, then fewer broken. Broken table: more broken first, and at equal score less
  // time. A full tie beats nothing, so the older row keeps its place.
  const std::vector<TCase> cases = {
      {K::NormalScore, Normal(200, 9, 9), Normal(100, 1, 1), true},
      {K::NormalScore, Normal(100, 5, 9), Normal(100, 6, 1), true},
      {K::NormalScore, Normal(100, 6, 1), Normal(100, 6, 2), true},
      {K::NormalScore, Normal(100, 6, 2), Normal(100, 6, 2), false},
      {K::NormalTime, Normal(1, 5, 9), Normal(900, 6, 1), true},
      {K::NormalTime, Normal(900, 6, 9), Normal(800, 6, 1), true},
      {K::NormalTime, Normal(900, 6, 1), Normal(900, 6, 2), true},
      {K::NormalBroken, Normal(1, 9, 10), Normal(900, 1, 9), true},
      {K::NormalBroken, Normal(100, 9, 10), Normal(100, 8, 10), false},
      {K::NormalBroken, Normal(100, 7, 10), Normal(100, 8, 10), true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(BeatsRow(cases[i].table, cases[i].result, cases[i].row), cases[i].beats) << "case " << i;

  auto stage = [](std::int32_t score, std::int32_t time, std::int32_t hit) {
    TStageRecord r;
    r.Score = score, r.Time = time, r.MaxHit = hit;
    return r;
  };
  EXPECT_TRUE(BeatsRow(TStageTableKind::StageScore, stage(10, 9, 1), stage(9, 1, 9)));
  // With score and time equal the larger MaxHit wins, whereas the score table above prefers the
  // smaller Broken.
  EXPECT_TRUE(BeatsRow(TStageTableKind::StageScore, stage(10, 5, 2), stage(10, 5, 1)));
  EXPECT_TRUE(BeatsRow(TStageTableKind::StageTime, stage(0, 4, 0), stage(99, 5, 9)));
  EXPECT_FALSE(BeatsRow(TStageTableKind::StageTime, stage(99, 5, 9), stage(99, 5, 9)));
}

TEST(Ranking, RankAndPlaceAgainstTheTables) {
  TRecordBook book = DefaultRecordBook();
  // Scores run 1000, 900, down to 100, all with time 50000, so a rank can be worked out by hand.
  for (std::int32_t r = 0; r < 10; ++r) book.NormalScore[r] = Normal(1000 - 100 * r, 50000, 10);
  // Same score as row 3 and faster: rank 3; the old row 3 moves to 4, row 9 is lost.
  const TNormalRecord result = Normal(700, 40000, 10);
  const std::int32_t rank = NormalRank(book, TNormalTableKind::NormalScore, result);
  EXPECT_EQ(rank, 3);
  // Copied before placing, which shifts these rows down.
  const TNormalRecord oldRow3 = book.NormalScore[3], oldRow8 = book.NormalScore[8];
  PlaceNormalRecord(book, TNormalTableKind::NormalScore, rank, result);
  EXPECT_EQ(book.NormalScore[3].Time, 40000);
  EXPECT_EQ(book.NormalScore[4].Score, oldRow3.Score);
  EXPECT_EQ(book.NormalScore[4].Time, oldRow3.Time);
  EXPECT_EQ(book.NormalScore[9].Score, oldRow8.Score);
  // Equal to row 9 in all three fields: not placed.
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalScore, book.NormalScore[9]), RecordNotPlaced);
  PlaceNormalRecord(book, TNormalTableKind::NormalScore, RecordNotPlaced, result);  // changes nothing
  EXPECT_EQ(book.NormalScore[9].Score, oldRow8.Score);
}

TEST(Ranking, AgainstTheDefaults) {
  const TRecordBook book = DefaultRecordBook();
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalScore, Normal(101, 59999999, 99)), 0);
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalScore, Normal(100, 59999998, 1)), 0);
  // Score and time tie with the default rows, so Broken decides, and 11 is too many even for the
  // last row.
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalScore, Normal(100, 59999999, 11)), RecordNotPlaced);
  // Only a cleared theme enters the time table.
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalTime, Normal(100, 1000, 1, 15)), RecordNotPlaced);
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalTime, Normal(100, 1000, 1, ClearedStage)), 0);
  EXPECT_EQ(NormalRank(book, TNormalTableKind::NormalBroken, Normal(100, 59999999, 2)), 0);
}

}  // namespace
}  // namespace tabi
