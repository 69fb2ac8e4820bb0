// Where every picture lies in the five sprite sheets: the one list both the
// generator and the asset test read (and the renderer's tables must agree with).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/data_files.h"

namespace tabi::assetgen {

// Left, top, right, bottom; right and bottom exclusive.
struct TArea {
  // With exclusive ends a neighbour can start at the very number where this area stops, and width
  // and height are plain differences.
  std::int32_t Left, Top, Right, Bottom;
  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
};

// Turns a position and size into edges: Box(8, 104, 8, 8) is {8, 104, 16, 112}.
constexpr TArea Box(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) { return {x, y, x + w, y + h}; }

// The values follow the order of the rows in Sheets, so an id also matches its index there; keep
// both in the same order.
enum class TSheetId : std::uint8_t { Font, Block, Gauge, Effect, BigFont };

struct TSheetInfo {
  TSheetId Id;
  const char* FileName;
  std::int32_t Width, Height;
};

// These sizes bound every rectangle below. MakeFontSheet and MakeGaugeSheet repeat theirs as
// literals, so a change here must be made there too.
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
// Ten digits end at x 80, exactly where the first pointer starts.
constexpr TArea TallDigitRect(std::int32_t d) { return Box(8 * d, 48, 8, 16); }
// Pointers are 14 x 22 but 16 apart, which leaves two key columns after each. The last is {112,
// 48, 126, 70}, clear of the notices from y 72.
constexpr TArea PointerRect(std::int32_t c) { return {80 + 16 * c, 48, 94 + 16 * c, 70}; }
// The ten digits fill x 0 to 40, up to the left edge of ComboLabel.
constexpr TArea SmallDigitRect(std::int32_t d) { return Box(4 * d, 64, 4, 8); }
inline constexpr TArea ComboLabel{40, 64, 72, 72};
// Frames 0 and 1 end at x 96, where LifeFullNotice begins, so there is no room for a third.
constexpr TArea BoostMarkerRect(std::int32_t f) { return {48 * f, 72, 48 * f + 48, 80}; }
inline constexpr TArea LifeFullNotice{96, 72, 128, 80};
inline constexpr TArea HudLabelScore{0, 80, 48, 88};    // score and best score
inline constexpr TArea HudLabelTime{48, 80, 128, 88};   // play time and bonus (or record time)
inline constexpr TArea HudLabelBalls{0, 88, 40, 96};    // balls left and the life gauge
inline constexpr TArea HudLabelStage{40, 88, 88, 96};   // stage number
// Five rows high; digit 9 is {124, 88, 128, 93} and touches the right edge of the sheet.
constexpr TArea TinyDigitRect(std::int32_t d) { return {88 + 4 * d, 88, 92 + 4 * d, 93}; }
inline constexpr TArea LoadingNotice{0, 96, 128, 104};
// The frame pieces form a block of two rows and four columns, with each bottom or right piece
// directly below its mirrored source or beside it.
inline constexpr TArea FrameTopLeft = Box(0, 104, 8, 8);
inline constexpr TArea FrameBottomLeft = Box(0, 112, 8, 8);
inline constexpr TArea FrameTopRight = Box(8, 104, 8, 8);
inline constexpr TArea FrameBottomRight = Box(8, 112, 8, 8);
inline constexpr TArea FrameTop = Box(16, 104, 8, 8);
inline constexpr TArea FrameBottom = Box(16, 112, 8, 8);
inline constexpr TArea FrameLeft = Box(24, 104, 8, 8);
inline constexpr TArea FrameRight = Box(24, 112, 8, 8);
constexpr TArea ItemCursorRect(std::int32_t f) { return {64 + 16 * f, 104, 80 + 16 * f, 120}; }
// The four arrows sit under the last two cursors, x 96 to 128, to the right of the rule's end at
// 84.
constexpr TArea ItemArrowRect(std::int32_t f) { return {96 + 8 * f, 120, 104 + 8 * f, 128}; }
// Height and width are tied to DrawRule, which holds four row colours and starts its fade at
// column 68.
inline constexpr TArea Rule{0, 124, 84, 128};
inline constexpr TArea RuleSegment{8, 124, 16, 128};  // repeats seamlessly
// The rule without its cap and without the repeating segment: the rest of the even run and the
// fade.
inline constexpr TArea RuleOptions{16, 124, 84, 128};

// --- BlockSheet ---
inline constexpr std::int32_t BlockKinds = 10, BlockVariants = 10;
// Kinds run across and variants down. Ten by ten cells of 16 x 8 fill x 0 to 160 and y 0 to 80,
// with the tall and single blocks starting just below.
constexpr TArea WideBlockRect(std::int32_t k, std::int32_t v) { return Box(16 * k, 8 * v, 16, 8); }
// Variant 9 ends at y 80 + 16 * 9 + 16 = 240, the bottom of the sheet, so another variant would
// not fit.
constexpr TArea TallBlockRect(std::int32_t k, std::int32_t v) { return Box(8 * k, 80 + 16 * v, 8, 16); }
// Shares the rows from y 80 with the tall blocks but starts at x 80, right after their ten
// columns.
constexpr TArea SingleBlockRect(std::int32_t k, std::int32_t v) { return Box(80 + 8 * k, 80 + 8 * v, 8, 8); }
inline constexpr TArea FlashWide{128, 160, 144, 168};
inline constexpr TArea FlashSingle{128, 168, 136, 176};
inline constexpr TArea FlashTall{144, 160, 152, 176};
// More remaining hits lie further left: one hit is at x 112 and four hits at x 88. The column for
// one hit ends at 120, where TitlePicture begins.
constexpr TArea CrackRect(std::int32_t k, std::int32_t h) { return Box(120 - 8 * h, 160 + 8 * k, 8, 8); }
inline constexpr TArea MenuTile{160, 120, 200, 160};
inline constexpr TArea TitlePicture{120, 176, 256, 240};

// Cracks the playfield draws: kind and remaining hits.
constexpr bool CrackShown(std::int32_t kind, std::int32_t hits) {
  // Kinds 3 and 4 crack only on their last hit, 5 on its last two, 6 on its last three and 9 on
  // its last four. That makes 11 pictures; other kinds and zero hits have none.
  switch (kind) {
    case 3: case 4: return hits == 1;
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
// Seven rows of 8 end at y 56, where the thin fills start. Indices are not checked, so i must stay
// below Items.
constexpr TArea ProgressFillRect(std::int32_t i) { return Box(0, 8 * i, ProgressFillLength, 8); }
// Lies beside the progress fill of the same item, from x 40 to 110.
constexpr TArea TimerFillRect(std::int32_t i) { return Box(40, 8 * i, TimerFillLength, 8); }
// Seven strips of 4 rows run from y 56 to 84, above the frames at 96.
constexpr TArea ThinFillRect(std::int32_t i) { return Box(0, 56 + 4 * i, 20, 4); }
inline constexpr TArea GaugeFrame{0, 96, 48, 104};
inline constexpr TArea LifeGaugeFrame{48, 96, 88, 104};
inline constexpr TArea LifeGaugeFill{88, 96, 128, 104};  // 4 pixels per point, 10 points
// Seven icons of 16 pixels take 112 of the sheet's 128.
constexpr TArea ItemIconRect(std::int32_t i) { return Box(16 * i, 112, 16, 16); }

// --- EffectSheet ---
constexpr TArea FlashRect(std::int32_t i) { return Box(32 * i, 0, 32, 32); }
// Twelve bars in three columns and four rows: i = 11 gives column 2, row 3, so x 32 and y 44.
constexpr TArea BarRect(std::int32_t i) { return Box(16 + 8 * (i % 3), 32 + 4 * (i / 3), 8, 4); }
// Twelve balls of 6 pixels run from x 48 to 120, just under the muzzle and token frames.
constexpr TArea BallRect(std::int32_t i) { return Box(48 + 6 * i, 42, 6, 6); }
inline constexpr TArea Beam{40, 40, 42, 48};
// Five frames end at x 78, short of the tokens at 96.
constexpr TArea MuzzleRect(std::int32_t f) { return {48 + 6 * f, 32, 54 + 6 * f, 40}; }
constexpr TArea TokenRect(std::int32_t f) { return {96 + 8 * f, 32, 104 + 8 * f, 40}; }
constexpr TArea BeamGunRect(std::int32_t f) { return Box(0, 32 + 4 * f, 8, 4); }
// Colour set 0: rows 32 and 35; colour set 1: rows 40 and 43.
constexpr TArea SparkRect(std::int32_t row, std::int32_t f) { return Box(160 + 3 * f, row, 3, 3); }
// SparkRect takes these values as the pixel row itself, not as an index from 0 to 3.
inline constexpr std::array<std::int32_t, 4> SparkRows{32, 35, 40, 43};
inline constexpr TArea PlayfieldTop{0, 48, 192, 56};
inline constexpr TArea PlayfieldCornerLeft{192, 48, 200, 56};
inline constexpr TArea PlayfieldCornerRight{200, 48, 208, 56};
inline constexpr TArea PlayfieldSideLeft{192, 56, 200, 184};
inline constexpr TArea PlayfieldSideRight{200, 56, 208, 184};
// Eight strips of 16 rows cover y 56 to 184, the same height as the two side pieces.
constexpr TArea WallStripRect(std::int32_t i) { return {0, 56 + 16 * i, 192, 72 + 16 * i}; }

// --- BigFontSheet ---
constexpr TArea BigDigitRect(std::int32_t row, std::int32_t d) { return Box(16 * d, 16 * row, 16, 16); }
inline constexpr TArea ItemGainedStrip{0, 48, 136, 59};
inline constexpr TArea TitleStage{0, 64, 80, 80};     // result panel, left half
inline constexpr TArea TitleMiss{80, 64, 160, 80};    // the miss
inline constexpr TArea TitleClear{0, 80, 96, 96};     // result panel, right half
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

// Lists the rectangles of one sheet under readable names. The rectangle functions accept any
// index, so the loop limits here set how many pictures of each kind count. A new rectangle needs
// an entry of its own, or users of the list will not see it. RuleSegment and RuleOptions are
// absent because they lie inside Rule, so they would overlap it.
inline std::vector<TNamedArea> NamedAreas(TSheetId sheet) {
  std::vector<TNamedArea> out;
  auto add = [&out](std::string name, TArea area) { out.push_back({std::move(name), area}); };
  // Joins a base name and an index: n("glyph", 65) is "glyph65".
  auto n = [](const char* base, std::int32_t i) { return std::string(base) + std::to_string(i); };
  switch (sheet) {
    case TSheetId::Font:
      for (std::int32_t c = 32; c < 128; ++c)
        if (c != 32 && c != 123) add(n("glyph", c), GlyphRect(c));  // space and "{" are blanks
      for (std::int32_t d = 0; d < 10; ++d) add(n("tall", d), TallDigitRect(d));
      for (std::int32_t c = 0; c < 3; ++c) add(n("pointer", c), PointerRect(c));
      for (std::int32_t d = 0; d < 10; ++d) add(n("small", d), SmallDigitRect(d));
      add("combo label", ComboLabel);
      for (std::int32_t f = 0; f < 2; ++f) add(n("boost", f), BoostMarkerRect(f));
      add("gauge full", LifeFullNotice);
      add("label score", HudLabelScore);
      add("label time", HudLabelTime);
      add("label balls", HudLabelBalls);
      add("label stage", HudLabelStage);
      for (std::int32_t d = 0; d < 10; ++d) add(n("tiny", d), TinyDigitRect(d));
      add("loading", LoadingNotice);
      add("frame tl", FrameTopLeft);
      add("frame bl", FrameBottomLeft);
      add("frame tr", FrameTopRight);
      add("frame br", FrameBottomRight);
      add("frame t", FrameTop);
      add("frame b", FrameBottom);
      add("frame l", FrameLeft);
      add("frame r", FrameRight);
      for (std::int32_t f = 0; f < 4; ++f) add(n("cursor", f), ItemCursorRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("arrow", f), ItemArrowRect(f));
      add("rule", Rule);
      break;
    case TSheetId::Block:
      for (std::int32_t k = 0; k < BlockKinds; ++k)
        for (std::int32_t v = 0; v < BlockVariants; ++v) {
          // Kind and variant are parted by a dot, as in "wide3.7".
          const std::string kv = std::to_string(k) + "." + std::to_string(v);
          add("wide" + kv, WideBlockRect(k, v));
          add("tall" + kv, TallBlockRect(k, v));
          add("single" + kv, SingleBlockRect(k, v));
        }
      add("flash wide", FlashWide);
      add("flash single", FlashSingle);
      add("flash tall", FlashTall);
      for (std::int32_t k = 0; k < BlockKinds; ++k)
        for (std::int32_t h = 1; h <= 5; ++h)
          if (CrackShown(k, h)) add("crack" + std::to_string(k) + "." + std::to_string(h), CrackRect(k, h));
      add("menu tile", MenuTile);
      add("title", TitlePicture);
      break;
    case TSheetId::Gauge:
      for (std::int32_t i = 0; i < Items; ++i) {
        add(n("progress", i), ProgressFillRect(i));
        add(n("timer", i), TimerFillRect(i));
        add(n("thin", i), ThinFillRect(i));
        add(n("icon", i), ItemIconRect(i));
      }
      add("gauge frame", GaugeFrame);
      add("life frame", LifeGaugeFrame);
      add("life fill", LifeGaugeFill);
      break;
    case TSheetId::Effect:
      for (std::int32_t i = 0; i < 8; ++i) add(n("flash", i), FlashRect(i));
      for (std::int32_t i = 0; i < 12; ++i) add(n("bar", i), BarRect(i));
      for (std::int32_t i = 0; i < 12; ++i) add(n("ball", i), BallRect(i));
      add("beam", Beam);
      for (std::int32_t f = 0; f < 5; ++f) add(n("muzzle", f), MuzzleRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("token", f), TokenRect(f));
      for (std::int32_t f = 0; f < 4; ++f) add(n("gun", f), BeamGunRect(f));
      // The name carries the pixel row, so the first spark is "spark32.0".
      for (std::int32_t row : SparkRows)
        for (std::int32_t f = 0; f < 16; ++f) add("spark" + std::to_string(row) + "." + std::to_string(f), SparkRect(row, f));
      add("pf top", PlayfieldTop);
      add("pf corner l", PlayfieldCornerLeft);
      add("pf corner r", PlayfieldCornerRight);
      add("pf side l", PlayfieldSideLeft);
      add("pf side r", PlayfieldSideRight);
      for (std::int32_t i = 0; i < 8; ++i) add(n("wall strip", i), WallStripRect(i));
      break;
    case TSheetId::BigFont:
      // Three rows of ten digits end at y 48, where ItemGainedStrip begins.
      for (std::int32_t r = 0; r < 3; ++r)
        for (std::int32_t d = 0; d < 10; ++d) add("big" + std::to_string(r) + "." + std::to_string(d), BigDigitRect(r, d));
      add("item gained", ItemGainedStrip);
      add("title stage", TitleStage);
      add("title miss", TitleMiss);
      add("title clear", TitleClear);
      add("title game over", TitleGameOver);
      add("combo title", ComboTitle);
      break;
  }
  return out;
}

}  // namespace tabi::assetgen
