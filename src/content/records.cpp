// The record file of a theme: the 1636-byte RecordBook, its check value and
// the ranking rules.
#include "content/records.h"

#include <algorithm>

#include "content/catalogue.h"
#include "core/fnv.h"
#include "core/sjis.h"

namespace tabi {
namespace {

// Converts a TRecordBook to and from its file bytes, fills it with defaults and works out where a
// new result ranks. Both directions of the conversion run through Transfer, so the layout is
// written down once. Ranking rests on BeatsRow: NormalRank applies it down a table, and
// PlaceNormalRecord then makes room at that rank. Changing rows leaves CheckValue stale, so
// ComputeCheckValue has to run again before RecordImage is taken.
constexpr std::int32_t SlowTime = 59999999;

// Reads and writes the image field by field, little-endian.
class TImageCursor {
 public:
  explicit TImageCursor(std::uint8_t* bytes) : bytes_(bytes) {}
  void I32(std::int32_t& v, bool write) {
    if (write) {
      const auto u = static_cast<std::uint32_t>(v);
      // Shifting the unsigned copy keeps negative values well defined; 1551 (0x60F) is stored as
      // 0F 06 00 00.
      for (int i = 0; i < 4; ++i) bytes_[pos_ + i] = static_cast<std::uint8_t>(u >> (8 * i));
    } else {
      std::uint32_t u = 0;
      // Each byte is widened to 32 unsigned bits first, since shifting byte 3 by 24 as an int
      // could reach the sign bit.
      for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
      v = static_cast<std::int32_t>(u);
    }
    pos_ += 4;
  }
  template <typename T, std::size_t N>
  void Raw(std::array<T, N>& field, bool write) {
    for (std::size_t i = 0; i < N; ++i) {
      if (write) {
        bytes_[pos_ + i] = static_cast<std::uint8_t>(field[i]);
      } else {
        field[i] = static_cast<T>(bytes_[pos_ + i]);
      }
    }
    pos_ += N;
  }

 private:
  // Not owned and without a length: the buffer must outlive the cursor and hold all the bytes
  // Transfer walks.
  std::uint8_t* bytes_;
  std::size_t pos_ = 0;
};

// Book is const when writing; the cursor only reads it then.
void Transfer(TImageCursor& c, TRecordBook& book, bool write) {
  // The order of these calls is the file layout: a 28-byte header, 30 Normal rows of 28 bytes and
  // 32 stage rows of 24, so 28 + 840 + 768 = 1636. A field added or resized here must change
  // RecordFileSize too.
  c.Raw(book.Magic, write);
  c.I32(book.Version, write);
  c.I32(book.CheckValue, write);
  for (TNormalTable* t : {&book.NormalScore, &book.NormalTime, &book.NormalBroken}) {
    for (TNormalRecord& r : *t) {
      c.Raw(r.Name, write), c.Raw(r.Padding, write);
      c.I32(r.Score, write), c.I32(r.Stage, write), c.I32(r.Broken, write), c.I32(r.Time, write);
    }
  }
  for (TStageTable* t : {&book.StageScore, &book.StageTime}) {
    for (TStageRecord& r : *t) {
      c.Raw(r.Name, write), c.Raw(r.Padding, write);
      c.I32(r.Score, write), c.I32(r.MaxHit, write), c.I32(r.Time, write);
    }
  }
}

// Three-way comparison where "better" is the sign asked for.
std::int32_t Better(std::int32_t a, std::int32_t b, bool higherWins) {
  if (a == b) return 0;
  // With higherWins false, a time of 500 against 900 gives false == false, hence 1: the smaller
  // value is the better one.
  return ((a > b) == higherWins) ? 1 : -1;
}

// The list order is the priority. When every verdict is 0 the answer is false, so a result equal
// to a row never displaces it.
bool FirstDifferenceWins(std::initializer_list<std::int32_t> verdicts) {
  for (std::int32_t v : verdicts)
    if (v != 0) return v > 0;
  return false;
}

}  // namespace

void DefaultNormalRecords(TRecordBook& book) {
  for (std::int32_t r = 0; r < RecordRows; ++r) {
    for (TNormalTable* t : {&book.NormalScore, &book.NormalTime, &book.NormalBroken}) {
      TNormalRecord& row = (*t)[static_cast<std::size_t>(r)];
      row = TNormalRecord{};
      SetRecordName(row.Name, "Tabiwaru");
      row.Score = 100;
      row.Stage = 0;
    }
    // Score and Time are equal in all ten rows, and fewer Broken wins the tie here, so r + 1 keeps
    // the defaults sorted best first, as NormalRank needs.
    book.NormalScore[r].Broken = r + 1, book.NormalScore[r].Time = SlowTime;
    // This limit is lower than SlowTime: a time of 6000000 does not enter a default NormalTime
    // table, whatever its score.
    book.NormalTime[r].Broken = r + 1, book.NormalTime[r].Time = 5999999;
    book.NormalBroken[r].Broken = 1, book.NormalBroken[r].Time = SlowTime;
  }
}

// These rows are indexed by stage, not by rank. Score and MaxHit stay 0, so even a result of 0
// points beats the default through any Time below SlowTime.
void DefaultStageRecords(TRecordBook& book) {
  for (TStageTable* t : {&book.StageScore, &book.StageTime}) {
    for (TStageRecord& row : *t) {
      row = TStageRecord{};
      SetRecordName(row.Name, "Tabiwaru");
      row.Time = SlowTime;
    }
  }
}

TRecordBook DefaultRecordBook() {
  TRecordBook book;
  DefaultNormalRecords(book);
  DefaultStageRecords(book);
  // Must come last, because it covers the numbers the two calls above have just set.
  book.CheckValue = ComputeCheckValue(book);
  return book;
}

// The rule: 32-bit FNV-1a (basis 2166136261, prime 16777619) over the four
// little-endian bytes of every number of the rows in file order: Score,
// Stage, Broken, Time of the 30 Normal rows, then Score, MaxHit, Time of the
// 32 stage rows. Names, padding, Magic and Version are not mixed in.
std::int32_t ComputeCheckValue(const TRecordBook& book) {
  std::uint32_t h = FnvStart;
  for (const TNormalTable* t : {&book.NormalScore, &book.NormalTime, &book.NormalBroken})
    for (const TNormalRecord& r : *t) FnvMix(h, r.Score), FnvMix(h, r.Stage), FnvMix(h, r.Broken), FnvMix(h, r.Time);
  for (const TStageTable* t : {&book.StageScore, &book.StageTime})
    for (const TStageRecord& r : *t) FnvMix(h, r.Score), FnvMix(h, r.MaxHit), FnvMix(h, r.Time);
  return static_cast<std::int32_t>(h);
}

std::array<std::uint8_t, RecordFileSize> RecordImage(const TRecordBook& book) {
  std::array<std::uint8_t, RecordFileSize> image{};
  // Transfer takes a book it could modify, so a copy is handed over; its CheckValue goes into the
  // image as it stands.
  TRecordBook copy = book;
  TImageCursor c(image.data());
  Transfer(c, copy, true);
  return image;
}

bool RecordBookFromImage(std::span<const std::uint8_t> image, TRecordBook& book) {
  // A longer image is accepted and its tail ignored. On false, book has not been touched.
  if (image.size() < RecordFileSize) return false;
  std::array<std::uint8_t, RecordFileSize> bytes;
  std::copy_n(image.begin(), RecordFileSize, bytes.begin());
  TImageCursor c(bytes.data());
  // Magic, Version and CheckValue are taken as stored and not compared with anything, so true only
  // means that the image was long enough.
  Transfer(c, book, false);
  for (TNormalTable* t : {&book.NormalScore, &book.NormalTime, &book.NormalBroken})
    for (TNormalRecord& r : *t) r.Name[8] = '\0';
  for (TStageTable* t : {&book.StageScore, &book.StageTime})
    for (TStageRecord& r : *t) r.Name[8] = '\0';
  return true;
}

std::string RecordName(const std::array<char, 9>& name) {
  // The search ends at byte 8, so a name with no NUL before that yields exactly 8 bytes.
  const auto end = std::find(name.begin(), name.begin() + 8, '\0');
  return std::string(name.begin(), end);
}

void SetRecordName(std::array<char, 9>& name, const std::string& text) {
  // Cut at 8 bytes, never through a double-byte character.
  const std::string cut = CutShiftJis(text, 8);
  // Clears the whole field, not just the end of the text: ReplayRowHash mixes in all nine bytes,
  // and remains of a longer old name would give the same text another hash.
  name.fill('\0');
  std::copy(cut.begin(), cut.end(), name.begin());
}

std::string RecordFilePath(const std::string& userDir, const std::string& themeFileName, bool reverse) {
  // The parts are joined without a separator, so userDir must already end in one.
  return userDir + "record/" + ThemeBaseName(themeFileName) + (reverse ? "_reverse.brf" : ".brf");
}

bool BeatsRow(TNormalTableKind table, const TNormalRecord& result, const TNormalRecord& row) {
  const std::int32_t score = Better(result.Score, row.Score, true);
  const std::int32_t time = Better(result.Time, row.Time, false);
  // Broken counts in both directions: fewer is better as the last tie-break of the score and time
  // tables, more is better where it is compared first. In NormalTime, 5000 beats 6000 even with a
  // lower score.
  switch (table) {
    case TNormalTableKind::NormalScore:
      return FirstDifferenceWins({score, time, Better(result.Broken, row.Broken, false)});
    case TNormalTableKind::NormalTime:
      return FirstDifferenceWins({time, score, Better(result.Broken, row.Broken, false)});
    case TNormalTableKind::NormalBroken:
      return FirstDifferenceWins({Better(result.Broken, row.Broken, true), score, time});
  }
  return false;
}

bool BeatsRow(TStageTableKind table, const TStageRecord& result, const TStageRecord& row) {
  const std::int32_t score = Better(result.Score, row.Score, true);
  const std::int32_t time = Better(result.Time, row.Time, false);
  const std::int32_t hit = Better(result.MaxHit, row.MaxHit, true);
  if (table == TStageTableKind::StageScore) return FirstDifferenceWins({score, time, hit});
  return FirstDifferenceWins({time, score, hit});
}

TNormalTable& NormalTableOf(TRecordBook& book, TNormalTableKind table) {
  switch (table) {
    case TNormalTableKind::NormalTime: return book.NormalTime;
    case TNormalTableKind::NormalBroken: return book.NormalBroken;
    default: return book.NormalScore;
  }
}

const TNormalTable& NormalTableOf(const TRecordBook& book, TNormalTableKind table) {
  // The cast only reuses the selection above; nothing is written, and the result is const again.
  return NormalTableOf(const_cast<TRecordBook&>(book), table);
}

TStageTable& StageTableOf(TRecordBook& book, TStageTableKind table) {
  return table == TStageTableKind::StageTime ? book.StageTime : book.StageScore;
}

std::int32_t NormalRank(const TRecordBook& book, TNormalTableKind table, const TNormalRecord& result) {
  if (table == TNormalTableKind::NormalTime && result.Stage != ClearedStage) return RecordNotPlaced;
  const TNormalTable& rows = NormalTableOf(book, table);
  // Rows are sorted best first, so a result that cannot beat the last row beats none.
  if (!BeatsRow(table, result, rows[RecordRows - 1])) return RecordNotPlaced;
  std::int32_t rank = RecordRows - 1;
  // Runs on to the top without stopping, which leaves the smallest beaten index. With scores 900,
  // 800, 700 and so on, an 800 that ties row 1 in every field beats row 2 first and gets rank 2.
  for (std::int32_t r = RecordRows - 1; r >= 0; --r)
    if (BeatsRow(table, result, rows[static_cast<std::size_t>(r)])) rank = r;
  return rank;
}

void PlaceNormalRecord(TRecordBook& book, TNormalTableKind table, std::int32_t rank, const TNormalRecord& row) {
  // RecordNotPlaced is 10 and fails this test, so the answer of NormalRank can be passed on
  // unchecked.
  if (rank < 0 || rank >= RecordRows) return;
  TNormalTable& rows = NormalTableOf(book, table);
  // Goes from the bottom up so that each row is copied before it is overwritten: for rank 7, row 8
  // goes to 9, then 7 to 8. The other direction would repeat one row downwards.
  for (std::int32_t r = RecordRows - 1; r > rank; --r) rows[r] = rows[r - 1];
  rows[rank] = row;
}

}  // namespace tabi
