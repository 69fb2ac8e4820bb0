// SceneRecords: a theme's record book in seven pages, the three Normal Game
// tables and the Stage Select records by score and by time.
#include <optional>

#include "frontend/flow_common.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/records_screen.h"
#include "frontend/screens.h"
#include "frontend/theme_choice.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Pages 1 to 3 are the Normal Game tables, 4 and 5 the stages by score, 6 and 7 the stages by
// time. Each stage page holds eight stages: 1 to 8 on pages 4 and 6, 9 to 16 on pages 5 and 7.
// LeaveRecords parks the page at 0, outside this range.
constexpr std::int32_t FirstRecordsPage = 1;
constexpr std::int32_t LastRecordsPage = 7;

// Returns a reference into the scene, so assigning to the result turns the page.
std::int32_t& RecordsPage(TScreen& screen) { return screen.Scene.RecordsPage; }

// A null heading marks an unused column, which DrawNormalPage skips; the clear time page has four
// columns and fills the fifth this way.
struct TNormalColumns {
  const char* Heading;
  std::array<std::pair<const char*, std::int32_t>, 5> Heads;
};

// Indexed by page - 1, like RecordsTableNames and the Tables array in DrawNormalPage. The three
// must stay in the same order, or a line would offer the replay of another table's row.
constexpr TNormalColumns NormalPages[3] = {
    {"[Normal Game / Score]", {{{"Name", 5}, {"Score", 14}, {"Time", 24}, {"Blk", 31}, {"Stg", 35}}}},
    {"[Normal Game / Clear Time]", {{{"Name", 5}, {"Time", 14}, {"Score", 24}, {"Blk", 34}, {nullptr, 0}}}},
    {"[Normal Game / Block]", {{{"Name", 5}, {"Blk", 14}, {"Score", 19}, {"Time", 29}, {"Stg", 35}}}},
};

constexpr const char* RecordsTableNames[3] = {"score", "time", "broken"};

// The row of the book shown on the page's line i (0..9), or none.
std::optional<TReplayRow> RecordsRowOnPage(const TScreen& screen, std::int32_t page, std::int32_t i) {
  if (page >= FirstRecordsPage && page <= 3) return TReplayRow{RecordsTableNames[page - 1], i};
  if (page < 4 || page > LastRecordsPage || i >= 8) return std::nullopt;
  const std::int32_t stage = 8 * ((page - 4) % 2) + i;
  if (stage > LastStageOf(screen)) return std::nullopt;
  return TReplayRow{page <= 5 ? "stage-score" : "stage-time", stage};
}

// Serves both the mark beside the name and the menu line's condition, so a line can be picked
// exactly when its mark is drawn.
bool RecordsLineHasReplay(const TScreen& screen, std::int32_t i) {
  const auto row = RecordsRowOnPage(screen, screen.Scene.RecordsPage, i);
  return row && RowHasReplay(screen, *row);
}

void WatchRecordsLine(TScreen& screen, std::int32_t i) {
  if (const auto row = RecordsRowOnPage(screen, screen.Scene.RecordsPage, i)) WatchRowReplay(screen, *row);
}

// The mark in the free cell before the name of a line whose row has a replay.
void MarkRecordsReplay(TScreen& screen, std::int32_t i, std::int32_t col, std::int32_t row) {
  if (RecordsLineHasReplay(screen, i)) PutText(screen.Graphics, ReplayMark, col, row);
}

// Stages are stored from 0 and shown from 1; ClearedStage is a special value that must be tested
// before the 1 is added.
void PutStageReached(TGraphics& g, std::int32_t stage, std::int32_t row) {
  if (stage == ClearedStage)
    PutTextRight(g, "C!", 38, row);
  else
    PutNumber(g, stage + 1, 38, row);
}

void DrawNormalPage(TScreen& screen, std::int32_t page) {
  auto& g = screen.Graphics;
  const TNormalColumns& columns = NormalPages[page - 1];
  PutText(g, columns.Heading, 1, 2);
  for (const auto& [head, col] : columns.Heads) {
    if (head != nullptr) PutText(g, head, col, 5);
  }
  static constexpr TNormalTableKind Tables[3] = {TNormalTableKind::NormalScore, TNormalTableKind::NormalTime,
                                                 TNormalTableKind::NormalBroken};
  const TNormalTable& table = NormalTableOf(screen.RecordBook, Tables[page - 1]);
  for (std::int32_t i = 0; i < RecordRows; ++i) {
    const TNormalRecord& r = table[i];
    const std::int32_t row = 7 + 2 * i;
    PutNumber(g, i + 1, 4, row);
    MarkRecordsReplay(screen, i, 4, row);
    PutText(g, RecordName(r.Name), 5, row);
    if (page == 1) {
      PutNumber(g, r.Score, 23, row);
      // Minutes end before column 27, the apostrophe stands in 27 and the seconds fill 28 and 29,
      // which leaves room for the block count ending before 35.
      PutShortTime(g, r.Time, 27, 30, row);
      PutNumber(g, r.Broken, 35, row);
      PutStageReached(g, r.Stage, row);
    } else if (page == 2) {
      PutTime(g, 23, row, r.Time);
      PutNumber(g, r.Score, 33, row);
      PutNumber(g, r.Broken, 38, row);
    } else {
      PutNumber(g, r.Broken, 18, row);
      PutNumber(g, r.Score, 28, row);
      PutShortTime(g, r.Time, 32, 35, row);
      PutStageReached(g, r.Stage, row);
    }
  }
}

void DrawStagePage(TScreen& screen, std::int32_t page) {
  auto& g = screen.Graphics;
  const bool byScore = page <= 5;
  PutText(g, byScore ? "[Stage Select / Score]" : "[Stage Select / Time]", 1, 2);
  PutText(g, "Stg", 2, 5);
  PutText(g, "Name", 6, 5);
  PutText(g, byScore ? "Score" : "Time", 15, 5);
  PutText(g, byScore ? "Time" : "Score", byScore ? 24 : 26, 5);
  PutText(g, "Hit", 35, 5);
  const TStageTable& table = byScore ? screen.RecordBook.StageScore : screen.RecordBook.StageTime;
  const std::int32_t lastStage = LastStageOf(screen);
  for (std::int32_t i = 0; i < 8; ++i) {
    const std::int32_t n = 8 * ((page - 4) % 2) + i + 1;
    const std::int32_t row = 7 + 2 * i;
    PutNumber(g, n, 5, row);
    // Tested before the table is read. With a last stage of 9, page 5 shows stages 9 and 10 and
    // then six lines of this notice.
    if (n - 1 > lastStage) {
      PutText(g, "--- This stage don't exist. ---", 6, row);
      continue;
    }
    const TStageRecord& r = table[n - 1];
    MarkRecordsReplay(screen, i, 5, row);
    PutText(g, RecordName(r.Name), 6, row);
    if (byScore) {
      PutNumber(g, r.Score, 23, row);
      PutTime(g, 34, row, r.Time);
    } else {
      PutTime(g, 25, row, r.Time);
      PutNumber(g, r.Score, 34, row);
    }
    PutNumber(g, r.MaxHit, 38, row);
  }
}

void DrawRecordsFrame(TScreen& screen, std::int32_t page) {
  auto& g = screen.Graphics;
  DrawSprite(g, g.FontSheet, 0, 12, TRect{16, 124, 84, 128});
  PutText(g, "Record", 1, 1);
  // The title is left out when the current theme has no entry; the rest of the page is still
  // drawn.
  if (const TThemeInfo* entry = CurrentThemeEntry(screen)) PutText(g, entry->Title, 10, 1);
  PutNumber(g, screen.Session.Theme + 1, 33, 1);
  PutText(g, "/", 33, 1);
  PutNumber(g, LastThemeIndex(screen) + 1, 37, 1);
  if (screen.Session.Reverse) PutText(g, "[Reverse Stage]", 1, 3);
  // The window is drawn before the table, which would otherwise be covered by it.
  DrawWindow(g, screen.Settings, 1, 4, 39, 27);
  if (page <= 3)
    DrawNormalPage(screen, page);
  else
    DrawStagePage(screen, page);
}

// Just the sign of step counts, as the direction; the distance is fixed at 1.
void StepRecordsPage(TScreen& screen, std::int32_t step) {
  PlayMenuSound(screen, SoundChoicev);
  std::int32_t& page = RecordsPage(screen);
  page = WrapStep(page, 1, FirstRecordsPage, LastRecordsPage, step > 0);
}

// The theme has to change before its records are loaded. The page number stays, so the same table
// is shown for the next theme.
void SwitchRecordsTheme(TScreen& screen, std::int32_t step) {
  PlayMenuSound(screen, SoundChoicev);
  StepTheme(screen, step);
  LoadThemeRecords(screen);
}

// The defaulted parameter lets this serve as a menu action and as a direct call from
// SceneRecordsFrame.
void LeaveRecords(TScreen& screen, std::int32_t = 0) {
  PlayMenuSound(screen, SoundBackv);
  EnterScene(screen, SceneThemeSelect);
  RecordsPage(screen) = 0;
}

constexpr TMenuHelp RecordsWatchHelp{"この記録のリプレイを見る", "Watch this replay"};

// A line of the table, there while its row has a replay.
constexpr TMenuItem RecordsLine(std::int32_t i) {
  return {2,   7 + 2 * i, 36, nullptr, RecordsWatchHelp, WatchRecordsLine, i, TItemPress::Confirm, RecordsLineHasReplay,
          true};
}

constexpr TMenuItem RecordsItems[] = {
    {2, 28, 5, "}Back", {"テーマセレクトに戻る。", "Back to the themes."}, LeaveRecords},
    {10, 28, 5, "}Prev", {"前のページに戻る", "Previous page"}, StepRecordsPage, -1},
    {18, 28, 5, "}Next", {"次のページに進む", "Next page"}, StepRecordsPage, +1},
    {28, 1, 2, "}_", {"前のテーマに切り替え", "Previous theme"}, SwitchRecordsTheme, -1},
    {37, 1, 2, "}`", {"次のテーマに切り替え", "Next theme"}, SwitchRecordsTheme, +1},
    RecordsLine(0),
    RecordsLine(1),
    RecordsLine(2),
    RecordsLine(3),
    RecordsLine(4),
    RecordsLine(5),
    RecordsLine(6),
    RecordsLine(7),
    RecordsLine(8),
    RecordsLine(9),
};

// Position of Back in RecordsItems; it must follow if the items are reordered.
constexpr std::int32_t RecordsBackItem = 0;

}  // namespace

TMenu RecordsMenu() { return RecordsItems; }

// Writes whole minutes and seconds, dropping the fraction: 125999 ms is 125 s, shown as 2'05.
// Minutes grow leftwards from the apostrophe, and secondsEnd is the column just after the last
// digit.
void PutShortTime(TGraphics& g, std::int32_t milliseconds, std::int32_t apostropheCol, std::int32_t secondsEnd,
                  std::int32_t row) {
  if (milliseconds < 0) milliseconds = 0;  // a hand-made book: no minus signs in the font's digits
  const std::int32_t seconds = milliseconds / 1000;
  PutTextRight(g, std::to_string(seconds / 60), apostropheCol, row);
  PutText(g, "'", apostropheCol, row);
  const std::int32_t s = seconds % 60;
  // The seconds keep their leading zero. With negative times already set to 0, s lies in 0..59 and
  // both characters are digits.
  const char digits[3] = {static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10), '\0'};
  PutTextRight(g, digits, secondsEnd, row);
}

void SceneRecordsEnter(TScreen& screen) { RecordsPage(screen) = FirstRecordsPage; }

void SceneRecordsFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  std::int32_t& page = RecordsPage(screen);
  // This must come before the drawing: page 0 would pass the page <= 3 test and read NormalPages
  // at -1.
  if (page < FirstRecordsPage || page > LastRecordsPage)
    page = FirstRecordsPage;  // entered some other way: the first page
  DrawRecordsFrame(screen, page);
  // The menu runs after the drawing, so a page or theme changed by an item is seen from the next
  // frame on.
  const TMenuResult menu = RunMenu(screen, RecordsMenu());
  // If Back was pressed in the same frame, LeaveRecords has already run, and a second call would
  // repeat its sound and scene change. TakeBackRequest stands first so that it is called in either
  // case.
  if (TakeBackRequest(screen) && menu.Pressed != RecordsBackItem) LeaveRecords(screen);
  EndMenuFrame(screen);
}

}  // namespace tabi
