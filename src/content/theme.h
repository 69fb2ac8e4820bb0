// The stage set "blockstg.bss" of a theme archive and the one loaded Theme.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/file_io.h"

namespace tabi {

constexpr std::int32_t StageCount = 16;
constexpr std::int32_t GridSize = 24;
constexpr std::size_t StageSetSize = 27708;
constexpr std::size_t StageHeaderSize = 60;
constexpr std::size_t StageLayerSize = 9216;  // 16 stages of 576 cells
constexpr const char* StageSetID = "blockstg.bss";

// One layer of 16 stages, indexed [stage][column][row] as stored.
using TStageLayer = std::array<std::array<std::array<std::int8_t, GridSize>, GridSize>, StageCount>;

struct TTheme {
  std::array<std::uint8_t, 9> Magic{};
  std::array<std::uint8_t, 3> Padding1{};
  std::int32_t Version = 0;
  std::int32_t Reserved = 0;
  std::array<std::uint8_t, 17> Author{};
  std::array<std::uint8_t, 17> Title{};
  std::array<std::uint8_t, 2> Padding2{};
  std::int32_t LastStage = 0;
  TStageLayer Kinds{};
  TStageLayer Variants{};
  TStageLayer Shapes{};
};

struct TStageCell {
  std::int8_t Kind;
  std::int8_t Variant;
  std::int8_t Shape;
};

// Text of a fixed field up to its first NUL (all of it when there is none).
std::string FieldText(std::span<const std::uint8_t> field);
// Copies text into a fixed field, cut to its width, the rest NUL.
void SetFieldText(std::span<std::uint8_t> field, const std::string& text);

// The theme from the first 27708 bytes, taken as they stand (no version
// rule); false when bytes is shorter.
bool ThemeFromBytes(std::span<const std::uint8_t> bytes, TTheme& theme);
// The 27708-byte image of the theme.
TBytes ThemeToBytes(const TTheme& theme);

// "MGS4STG" or "MGS4" and a version of 120, 121 or 122.
bool HasStageMagic(const TTheme& theme);
bool HasStageVersion(const TTheme& theme);

// What loading does after the header checks: versions 120 and 121 give every
// kind-9 cell the variant 9; values outside the format (kind outside -1..9,
// variant outside 0..9, shape outside 0..4, a half block without its partner,
// a last stage outside 0..15) are brought to the nearest plain meaning.
void ApplyLoadRules(TTheme& theme);

// The stage set in bytes checked and loaded as LoadTheme does, without files.
// False for a wrong magic or version (theme unchanged); throws EInOutError for
// a stage set shorter than 27708 bytes.
bool LoadThemeFromBytes(std::span<const std::uint8_t> bytes, TTheme& theme);

// Cell (x, y) of stage s, turned upside down when reverse is set (row 23 - y,
// shapes 1 and 2 exchanged).
TStageCell StageCellAt(const TTheme& theme, std::int32_t stage, std::int32_t x, std::int32_t y, bool reverse);

// Loads the stage set of themeDir + "stage/" + fileName into theme, from the
// archive in memory. False for another extension than ".bt2" or a wrong magic
// or version. Throws EQDAError for a damaged archive and EInOutError for an
// unreadable file or a short set.
bool LoadTheme(const std::string& themeDir, const std::string& fileName, TTheme& theme);

}  // namespace tabi
