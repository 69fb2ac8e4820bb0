// The record file of a theme: the 1636-byte RecordBook, its check value and
// the ranking rules (record_files.h loads and saves it).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/file_io.h"

namespace tabi {

constexpr std::size_t RecordFileSize = 1636;
constexpr std::int32_t RecordRows = 10;
constexpr std::int32_t RecordNotPlaced = 10;
constexpr std::int32_t RecordVersion = 1551;
constexpr std::int32_t ClearedStage = 16;  // NormalRecord.Stage of a cleared theme

struct TNormalRecord {
  std::array<char, 9> Name{};  // at most 8 bytes, NUL-terminated
  std::array<std::uint8_t, 3> Padding{};
  std::int32_t Score = 0;
  std::int32_t Stage = 0;
  std::int32_t Broken = 0;
  std::int32_t Time = 0;
};

struct TStageRecord {
  std::array<char, 9> Name{};
  std::array<std::uint8_t, 3> Padding{};
  std::int32_t Score = 0;
  std::int32_t MaxHit = 0;
  std::int32_t Time = 0;
};

using TNormalTable = std::array<TNormalRecord, RecordRows>;
using TStageTable = std::array<TStageRecord, 16>;

struct TRecordBook {
  std::array<char, 20> Magic{'M', 'G', 'S', '4'};
  std::int32_t Version = RecordVersion;
  std::int32_t CheckValue = 0;
  TNormalTable NormalScore;
  TNormalTable NormalTime;
  TNormalTable NormalBroken;
  TStageTable StageScore;
  TStageTable StageTime;
};

enum class TNormalTableKind { NormalScore, NormalTime, NormalBroken };
enum class TStageTableKind { StageScore, StageTime };

// A book holding the defaults (what exists before any load).
TRecordBook DefaultRecordBook();
void DefaultNormalRecords(TRecordBook& book);
void DefaultStageRecords(TRecordBook& book);

// The integrity value of the book's numbers (names not included).
std::int32_t ComputeCheckValue(const TRecordBook& book);

// The file image and back. RecordBookFromImage is false for fewer than 1636
// bytes; it ends every name with a NUL at byte 8 at the latest.
std::array<std::uint8_t, RecordFileSize> RecordImage(const TRecordBook& book);
bool RecordBookFromImage(std::span<const std::uint8_t> image, TRecordBook& book);

// Name text of a row (up to 8 bytes); setting cuts to 8 bytes, never through
// a double-byte character.
std::string RecordName(const std::array<char, 9>& name);
void SetRecordName(std::array<char, 9>& name, const std::string& text);

// userDir + "record/<base>.brf" (TGameDirs::UserData), or "<base>_reverse.brf" for the reverse stages.
std::string RecordFilePath(const std::string& userDir, const std::string& themeFileName, bool reverse);

// True when result is better than row in the first of the table's compared
// fields where the two differ.
bool BeatsRow(TNormalTableKind table, const TNormalRecord& result, const TNormalRecord& row);
bool BeatsRow(TStageTableKind table, const TStageRecord& result, const TStageRecord& row);

TNormalTable& NormalTableOf(TRecordBook& book, TNormalTableKind table);
const TNormalTable& NormalTableOf(const TRecordBook& book, TNormalTableKind table);
TStageTable& StageTableOf(TRecordBook& book, TStageTableKind table);

// Rank 0..9 of a Normal Game result in the table, or 10 when not placed; a
// result enters NormalTime only with Stage 16.
std::int32_t NormalRank(const TRecordBook& book, TNormalTableKind table, const TNormalRecord& result);

// Rows rank..8 move down one, the old row 9 is lost, row goes to rank (0..9;
// other ranks change nothing).
void PlaceNormalRecord(TRecordBook& book, TNormalTableKind table, std::int32_t rank, const TNormalRecord& row);

}  // namespace tabi
