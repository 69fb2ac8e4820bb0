// Where every picture lies in the five sprite sheets, and the other outputs'
// sizes: the one list the data generator draws by and the asset tests read
// (the renderer's tables must agree with it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/data_files.h"

namespace tabi::sheets {

// Left, top, right, bottom; right and bottom exclusive.
struct TArea {
  std::int32_t Left, Top, Right, Bottom;
  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
};

constexpr TArea Box(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) { return {x, y, x + w, y + h}; }

enum class TSheetId : std::uint8_t { Font, Block, Gauge, Effect, BigFont };

struct TSheetInfo {
  TSheetId Id;
  const char* FileName;
  std::int32_t Width, Height;
};

inline constexpr std::array<TSheetInfo, 5> Sheets{{
    {TSheetId::Font, SheetFiles[0], 128, 128},
    {TSheetId::Block, SheetFiles[1], 256, 240},
    {TSheetId::Gauge, SheetFiles[2], 128, 128},
    {TSheetId::Effect, SheetFiles[3], 256, 192},
    {TSheetId::BigFont, SheetFiles[4], 160, 128},
}};

// The blending mask colour is read here; it must stay key black.
inline constexpr std::int32_t MaskPixelX = 60, MaskPixelY = 4;

// --- FontSheet ---
constexpr TArea GlyphRect(std::int32_t code) { return Box(8 * ((code - 32) % 16), 8 * ((code - 32) / 16), 8, 8); }
constexpr TArea TallDigitRect(std::int32_t d) { return Box(8 * d, 48, 8, 16); }
constexpr TArea PointerRect(std::int32_t c) { return {80 + 16 * c, 48, 94 + 16 * c, 70}; }
constexpr TArea SmallDigitRect(std::int32_t d) { return Box(4 * d, 64, 4, 8); }
inline constexpr TArea ComboLabel{40, 64, 72, 72};
constexpr TArea BoostMarkerRect(std::int32_t f) { return {48 * f, 72, 48 * f + 48, 80}; }
inline constexpr TArea LifeFullNotice{96, 72, 128, 80};
inline constexpr TArea HudLabelScore{0, 80, 48, 88};   // score and best score
inline constexpr TArea HudLabelTime{48, 80, 128, 88};  // play time and bonus (or record time)
inline constexpr TArea HudLabelBalls{0, 88, 40, 96};   // balls left and the life gauge
inline constexpr TArea HudLabelStage{40, 88, 88, 96};  // stage number
constexpr TArea TinyDigitRect(std::int32_t d) { return {88 + 4 * d, 88, 92 + 4 * d, 93}; }
inline constexpr TArea LoadingNotice{0, 96, 128, 104};
inline constexpr TArea FrameTopLeft = Box(0, 104, 8, 8);
inline constexpr TArea FrameBottomLeft = Box(0, 112, 8, 8);
inline constexpr TArea FrameTopRight = Box(8, 104, 8, 8);
inline constexpr TArea FrameBottomRight = Box(8, 112, 8, 8);
inline constexpr TArea FrameTop = Box(16, 104, 8, 8);
inline constexpr TArea FrameBottom = Box(16, 112, 8, 8);
inline constexpr TArea FrameLeft = Box(24, 104, 8, 8);
inline constexpr TArea FrameRight = Box(24, 112, 8, 8);
constexpr TArea ItemCursorRect(std::int32_t f) { return {64 + 16 * f, 104, 80 + 16 * f, 120}; }
constexpr TArea ItemArrowRect(std::int32_t f) { return {96 + 8 * f, 120, 104 + 8 * f, 128}; }
inline constexpr TArea Rule{0, 124, 84, 128};
inline constexpr TArea RuleSegment{8, 124, 16, 128};  // repeats seamlessly
inline constexpr TArea RuleOptions{16, 124, 84, 128};

// --- BlockSheet ---
inline constexpr std::int32_t BlockKinds = 10, BlockVariants = 10;
constexpr TArea WideBlockRect(std::int32_t k, std::int32_t v) { return Box(16 * k, 8 * v, 16, 8); }
constexpr TArea TallBlockRect(std::int32_t k, std::int32_t v) { return Box(8 * k, 80 + 16 * v, 8, 16); }
constexpr TArea SingleBlockRect(std::int32_t k, std::int32_t v) { return Box(80 + 8 * k, 80 + 8 * v, 8, 8); }
inline constexpr TArea FlashWide{128, 160, 144, 168};
inline constexpr TArea FlashSingle{128, 168, 136, 176};
inline constexpr TArea FlashTall{144, 160, 152, 176};
constexpr TArea CrackRect(std::int32_t k, std::int32_t h) { return Box(120 - 8 * h, 160 + 8 * k, 8, 8); }
inline constexpr TArea MenuTile{160, 120, 200, 160};
inline constexpr TArea TitlePicture{120, 176, 256, 240};

// Cracks the playfield draws: kind and remaining hits.
constexpr bool CrackShown(std::int32_t kind, std::int32_t hits) {
  switch (kind) {
    case 3:
    case 4: return hits == 1;
    case 5: return hits >= 1 && hits <= 2;
    case 6: return hits >= 1 && hits <= 3;
    case 9: return hits >= 1 && hits <= 4;
    default: return false;
  }
}

// --- GaugeSheet ---
inline constexpr std::int32_t Items = 7;
inline constexpr std::int32_t ProgressFillLength = 40;  // 2 * 19 is the most shown
inline constexpr std::int32_t TimerFillLength = 70;     // 700 frames / 10
constexpr TArea ProgressFillRect(std::int32_t i) { return Box(0, 8 * i, ProgressFillLength, 8); }
constexpr TArea TimerFillRect(std::int32_t i) { return Box(40, 8 * i, TimerFillLength, 8); }
constexpr TArea ThinFillRect(std::int32_t i) { return Box(0, 56 + 4 * i, 20, 4); }
inline constexpr TArea GaugeFrame{0, 96, 48, 104};
inline constexpr TArea LifeGaugeFrame{48, 96, 88, 104};
inline constexpr TArea LifeGaugeFill{88, 96, 128, 104};  // 4 pixels per point, 10 points
constexpr TArea ItemIconRect(std::int32_t i) { return Box(16 * i, 112, 16, 16); }

// --- EffectSheet ---
constexpr TArea FlashRect(std::int32_t i) { return Box(32 * i, 0, 32, 32); }
constexpr TArea BarRect(std::int32_t i) { return Box(16 + 8 * (i % 3), 32 + 4 * (i / 3), 8, 4); }
constexpr TArea BallRect(std::int32_t i) { return Box(48 + 6 * i, 42, 6, 6); }
inline constexpr TArea Beam{40, 40, 42, 48};
constexpr TArea MuzzleRect(std::int32_t f) { return {48 + 6 * f, 32, 54 + 6 * f, 40}; }
constexpr TArea TokenRect(std::int32_t f) { return {96 + 8 * f, 32, 104 + 8 * f, 40}; }
constexpr TArea BeamGunRect(std::int32_t f) { return Box(0, 32 + 4 * f, 8, 4); }
// Colour set 0: rows 32 and 35; colour set 1: rows 40 and 43.
constexpr TArea SparkRect(std::int32_t row, std::int32_t f) { return Box(160 + 3 * f, row, 3, 3); }
inline constexpr std::array<std::int32_t, 4> SparkRows{32, 35, 40, 43};
inline constexpr TArea PlayfieldTop{0, 48, 192, 56};
inline constexpr TArea PlayfieldCornerLeft{192, 48, 200, 56};
inline constexpr TArea PlayfieldCornerRight{200, 48, 208, 56};
inline constexpr TArea PlayfieldSideLeft{192, 56, 200, 184};
inline constexpr TArea PlayfieldSideRight{200, 56, 208, 184};
constexpr TArea WallStripRect(std::int32_t i) { return {0, 56 + 16 * i, 192, 72 + 16 * i}; }

// --- BigFontSheet ---
constexpr TArea BigDigitRect(std::int32_t row, std::int32_t d) { return Box(16 * d, 16 * row, 16, 16); }
inline constexpr TArea ItemGainedStrip{0, 48, 136, 59};
inline constexpr TArea TitleStage{0, 64, 80, 80};       // result panel, left half
inline constexpr TArea TitleMiss{80, 64, 160, 80};      // the miss
inline constexpr TArea TitleClear{0, 80, 96, 96};       // result panel, right half
inline constexpr TArea TitleGameOver{0, 96, 144, 112};  // the scatter
inline constexpr TArea ComboTitle{0, 118, 88, 128};

// Named rectangles of one sheet, for the contact sheets and the test.
struct TNamedArea {
  std::string Name;
  TArea Area;
};

// Sizes of the other outputs.
inline constexpr std::int32_t WallWidth = 192, WallHeight = 224, WallPictures = 16, GameTracks = 16;

using tabi::WaveFiles;

inline constexpr std::array<const char*, 3> MenuTracks{"title", "select", "nameentry"};

// Every drawn picture of a sheet, by name.
std::vector<TNamedArea> NamedAreas(TSheetId sheet);

}  // namespace tabi::sheets
