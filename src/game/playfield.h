// The live state of a game: the grid of cells and every moving object of the
// stage (TPlayfield), and how the running game stands (TSession).
#pragma once

#include <array>
#include <cstdint>

namespace tabi {

// Grid size and the limits of the fixed rings.
constexpr std::int32_t GridColumns = 24;
constexpr std::int32_t GridRows = 24;
constexpr std::int32_t BallCount = 25;
constexpr std::int32_t BeamCount = 12;
constexpr std::int32_t TokenCount = 39;
constexpr std::int32_t PopupCount = 192;
constexpr std::int32_t SparkCount = 192;
constexpr std::int32_t ItemSlots = 7;

// A parked extra ball sits exactly here; the position is what marks it free.
constexpr std::int32_t ParkedBallX = 11100;
constexpr std::int32_t ParkedBallY = 24000;
// An idle beam or token has this y.
constexpr std::int32_t IdleY = 240;
constexpr std::int32_t WallHits = 16777215;

enum TShape : std::int32_t {
  ShapeSingle = 0,
  ShapeTallTop = 1,
  ShapeTallBottom = 2,
  ShapeWideLeft = 3,
  ShapeWideRight = 4,
};

constexpr std::int32_t KindEmpty = -1;
constexpr std::int32_t KindWall = 10;

enum TItem : std::int32_t {
  ItemPower = 0,
  ItemThreeBalls = 1,
  ItemWideBar = 2,
  ItemGuide = 3,
  ItemSevenBalls = 4,
  ItemBeam = 5,
  ItemBoost = 6,
};

struct TCell {
  std::int32_t X = 0, Y = 0;    // pixel position of the top-left corner
  std::int32_t VX = 0, VY = 0;  // fly-in and scatter motion, pixels per frame
  std::int32_t Kind = KindEmpty;
  std::int32_t Variant = -1;
  std::int32_t Shape = ShapeSingle;
  std::int32_t Hits = -1;  // above 0: solid
  std::int32_t Fuse = 0;   // 1..14 while waiting for bomb damage
  std::int32_t Flash = 0;  // 1..6 after a hit
  std::int32_t Blast = 0;  // bomb damage dealt when the fuse runs out
};

struct TPoint {
  std::int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Centipixels: the top-left corner of the 6 x 6 ball and its speed per frame.
struct TBall {
  std::int32_t X = 0, Y = 0, VX = 0, VY = 0;
  bool Parked() const { return X == ParkedBallX && Y == ParkedBallY; }
};

struct TScorePopup {
  std::int32_t Value = 0, CellX = 0, CellY = 0, Age = 0;
};

struct TSpark {
  std::int32_t X = 0, Y = 0;
  std::array<std::int32_t, 4> VX{}, VY{};
  std::int32_t Age = 0;
  std::int32_t Style = 0;
};

// Columns -1..24 and rows -1..25: the 24 x 24 area, its walls and two empty
// rows below it through which balls leave.
class TCellGrid {
 public:
  static constexpr std::int32_t MinX = -1, MaxX = 24, MinY = -1, MaxY = 25;
  static constexpr std::int32_t Width = MaxX - MinX + 1, Height = MaxY - MinY + 1;
  static bool Inside(std::int32_t x, std::int32_t y) { return x >= MinX && x <= MaxX && y >= MinY && y <= MaxY; }
  TCell& operator()(std::int32_t x, std::int32_t y) { return cells_[Index(x, y)]; }
  const TCell& operator()(std::int32_t x, std::int32_t y) const { return cells_[Index(x, y)]; }
  std::array<TCell, Width * Height>& All() { return cells_; }
  const std::array<TCell, Width * Height>& All() const { return cells_; }

 private:
  static std::size_t Index(std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>((x - MinX) * Height + (y - MinY));
  }
  std::array<TCell, Width * Height> cells_{};
};

struct TPlayfield {
  TCellGrid Cells;

  std::array<TBall, BallCount> Balls{};
  std::array<std::array<TPoint, 3>, BallCount> BallTrails{};  // newest first

  // The bar, in centipixels.
  std::int32_t BarX = 11000;
  std::int32_t BarY = 22000;
  std::int32_t BarSize = 2;
  std::int32_t BarVelocity = 0;
  std::array<std::int32_t, 4> BarVelocityHistory{};  // newest first
  std::int32_t BarVelocityMean = 0;
  std::array<TPoint, 3> BarTrail{};

  // Shots and tokens, whole pixels; y = 240 marks an idle entry.
  std::array<TPoint, BeamCount> Beams{};
  std::int32_t NextBeam = 0;
  std::array<TPoint, 2> BeamMuzzles{};
  std::int32_t MuzzleFlash = 0;
  std::array<TPoint, TokenCount> Tokens{};
  std::int32_t NextToken = 0;

  // Items, by slot.
  std::array<std::int32_t, ItemSlots> ItemStock{};
  std::array<std::int32_t, ItemSlots> ItemProgress{};
  std::array<std::int32_t, ItemSlots> ItemTimer{};
  std::int32_t SelectedItem = 0;
  std::int32_t ItemGotFlash = 0;
  std::int32_t ItemGotKind = 0;
  std::int32_t ItemSelectFlash = 0;
  std::int32_t BallPower = 1;
  std::int32_t BoostLevel = 0;
  std::int32_t BoostFlash = 0;
  std::int32_t BoostKind = -1;
  std::int32_t BeamInterval = 25;
  std::int32_t BeamCooldown = 0;

  // Scoring.
  std::int32_t BlocksLeft = 0;
  std::int32_t Combo = 0;
  std::int32_t ComboTimer = 0;
  std::int32_t LastBrokenKind = 0;
  std::array<TScorePopup, PopupCount> ScorePopups{};
  std::int32_t NextPopup = 0;
  std::array<TSpark, SparkCount> Sparks{};
  std::int32_t NextSpark = 0;
};

enum TMode : std::uint8_t {
  ModeRecord = 0,
  ModeNormalGame = 1,
  ModeStageSelect = 2,
  ModeTitle = 3,
};

struct TSession {
  std::uint8_t Mode = ModeTitle;
  std::int32_t Theme = 0;
  std::int32_t Stage = 0;  // 0-based; 16 while a cleared Normal Game is ranked
  bool Reverse = false;
  std::int32_t Score = 0;
  std::int32_t Rest = 0;
  std::int32_t PlayTime = 0;  // milliseconds, advanced by play frames only
  std::int32_t ClockPhase = 0;
  std::int32_t StageStartTime = 0;
  std::int32_t StageBlocks = 0;
  std::int32_t TimeBonus = 0;
  std::int32_t MaxHit = 0;
  std::int32_t Broken = 0;
  std::int32_t LifeGauge = 0;
  std::int32_t TokenChain = 0;
  bool KeepClock = false;
  bool NewScoreRecord = false;
  bool NewTimeRecord = false;
  std::int32_t ScoreRank = 1;
  std::int32_t TimeRank = 1;
  std::int32_t BrokenRank = 1;
  bool WritesRecords = true;  // off for a game whose results are not kept (StartGame sets it)
};

// Points per destroyed block, by kind.
constexpr std::array<std::int32_t, 10> KindScore = {50, 50, 50, 150, 150, 300, 400, 100, 50, 500};

// A block the stage cannot be cleared without: anything but empty space and
// the low class of kind 9.
inline bool MustBeBroken(std::int32_t kind, std::int32_t variant) {
  return kind != KindEmpty && !(kind == 9 && variant < 5);
}

// Hits a block of this kind and variant starts with; -1 for anything else.
std::int32_t StartingHits(std::int32_t kind, std::int32_t variant);

}  // namespace tabi
