// SceneNameEntry: the result of a game that set a record and a grid of 80
// characters to spell an 8-character name; its end item writes the records.
#include <array>

#include "content/settings_file.h"
#include "frontend/flow_common.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "frontend/theme_choice.h"
#include "game/flow.h"
#include "render/primitives.h"

namespace tabi {

namespace {

constexpr std::int32_t NameLength = 8;
constexpr char NameBlank = '{';  // the font draws this code as a blank

void DrawResult(TScreen& screen) {
  auto& g = screen.Graphics;
  const TSession& s = screen.Session;
  PutText(g, "Score  :", 8, 4);
  PutText(g, "Time   :", 8, 6);
  PutNumber(g, s.Score, 27, 4);
  PutTime(g, 27, 6, s.PlayTime);
  if (s.Mode == ModeNormalGame) {
    PutText(g, "Broken :", 8, 8);
    PutNumber(g, s.Broken, 27, 8);
    const std::int32_t ranks[3] = {s.ScoreRank, s.TimeRank, s.BrokenRank};
    for (std::int32_t k = 0; k < 3; ++k) {
      // Ranks count from 0, so rank 0 is shown as [1]. The order of the array matches the text
      // rows: k 0, 1 and 2 land on rows 4, 6 and 8, beside score, time and broken.
      if (ranks[k] != RecordNotPlaced) PutText(g, "[" + std::to_string(ranks[k] + 1) + "]", 28, 4 + 2 * k);
    }
  } else {
    PutText(g, "Max Hit :", 8, 8);
    PutNumber(g, s.MaxHit, 27, 8);
    if (s.NewScoreRecord) PutText(g, "[New]", 28, 4);
    if (s.NewTimeRecord) PutText(g, "[New]", 28, 6);
  }
}

void DrawNameEntry(TScreen& screen) {
  auto& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 3, 3, 36, 25);
  for (std::int32_t x = 0; x <= 56; x += 8) DrawSprite(g, g.FontSheet, x, 12, TRect{8, 124, 16, 128});
  DrawSprite(g, g.FontSheet, 64, 12, TRect{8, 124, 84, 128});
  PutText(g, "Entry Your Name", 1, 1);
  DrawResult(screen);
  PutText(g, screen.Settings.NameEntry, 16, 10);
  DrawHighlightBar(g, 120 + 8 * screen.Scene.NameCursor, 80, 8, screen.Scene.AnimCounter);
}

void ChooseCharacter(TScreen& screen, std::int32_t code) {
  PlayMenuSound(screen, SoundChoicev);
  auto& cursor = screen.Scene.NameCursor;
  screen.Settings.NameEntry[cursor - 1] = static_cast<char>(code);
  if (++cursor == NameLength + 1) {
    cursor = NameLength;
    PointerOnto(screen, NameEntryMenu(), "}OK");
  }
}

// The finished game's row, under the name entered.
TNormalRecord NormalRow(const TScreen& screen) {
  TNormalRecord row = NormalResult(screen.Session);
  SetRecordName(row.Name, screen.Settings.NameEntry);
  return row;
}

TStageRecord StageRow(const TScreen& screen) {
  TStageRecord row = StageResult(screen.Session);
  SetRecordName(row.Name, screen.Settings.NameEntry);
  return row;
}

void PlaceNormalGame(TScreen& screen) {
  auto& s = screen.Session;
  const TNormalRecord row = NormalRow(screen);
  const std::pair<TNormalTableKind, std::int32_t> placed[3] = {{TNormalTableKind::NormalScore, s.ScoreRank},
                                                               {TNormalTableKind::NormalTime, s.TimeRank},
                                                               {TNormalTableKind::NormalBroken, s.BrokenRank}};
  for (const auto& [table, rank] : placed) {
    if (rank != RecordNotPlaced) PlaceNormalRecord(screen.RecordBook, table, rank, row);
  }
  screen.Scene.SceneTimer = 0;
  if (s.Stage == ClearedStage) {
    EnterScene(screen, SceneScatter);
    s.Stage = LastStageOf(screen);
  } else {
    EnterScene(screen, SceneRetry);
  }
}

void PlaceStageRecords(TScreen& screen) {
  const std::int32_t stage = screen.Session.Stage;
  if (stage >= 0 && stage < StageCount) {
    const TStageRecord row = StageRow(screen);
    if (screen.Session.NewScoreRecord) screen.RecordBook.StageScore[stage] = row;
    if (screen.Session.NewTimeRecord) screen.RecordBook.StageTime[stage] = row;
  }
  EnterScene(screen, SceneRetry);
}

// The name counts toward the reverse stages; a watched demo writes nothing,
// nor is a block.ini that could not be read replaced.
void RememberName(TScreen& screen) {
  if (screen.WritesFiles() && screen.SettingsFileWritable) {
    SaveNameEntry(screen.Dirs, screen.Settings);
  } else if (screen.Settings.Check < CheckOpensReverse) {
    ++screen.Settings.Check;
  }
}

void EndNameEntry(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Input.BackRequest = false;
  StopMusic(screen);
  PointerOnto(screen, RetryMenu(), "}Yes");
  if (screen.Session.Mode == ModeNormalGame)
    PlaceNormalGame(screen);
  else
    PlaceStageRecords(screen);
  if (screen.Session.WritesRecords) SaveThemeRecords(screen);
  RememberName(screen);
}

void CursorBack(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundChoicev);
  if (screen.Scene.NameCursor > 1) --screen.Scene.NameCursor;
}

void CursorForward(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundChoicev);
  if (screen.Scene.NameCursor < NameLength) ++screen.Scene.NameCursor;
}

// The first character typed in an entry starts the name anew from the cursor on: the
// last name's rest would otherwise stay behind a shorter one.
void TypeCharacter(TScreen& screen, char code) {
  auto& name = screen.Settings.NameEntry;
  if (!screen.Scene.NameTyped) {
    for (std::int32_t k = screen.Scene.NameCursor - 1; k < NameLength; ++k) name[k] = NameBlank;
    screen.Scene.NameTyped = true;
  }
  ChooseCharacter(screen, static_cast<unsigned char>(code));
}

// Backspace blanks the last character entered: the one under the cursor when the eighth
// was just filled, else the one before it.
void DeleteCharacter(TScreen& screen) {
  PlayMenuSound(screen, SoundChoicev);
  auto& name = screen.Settings.NameEntry;
  auto& cursor = screen.Scene.NameCursor;
  if (cursor == NameLength && name[NameLength - 1] != NameBlank) {
    name[NameLength - 1] = NameBlank;
  } else if (cursor > 1) {
    --cursor;
    name[cursor - 1] = NameBlank;
  }
}

// What was typed since the last frame; true when Enter ended the entry.
bool TakeTypedName(TScreen& screen) {
  auto& input = screen.Input;
  for (std::int32_t k = 0; k < input.TypedCount; ++k) {
    const char code = input.Typed[static_cast<std::size_t>(k)];
    if (code == TypedEnd) {
      input.TypedCount = 0;
      EndNameEntry(screen, 0);
      return true;
    }
    if (code == TypedBack)
      DeleteCharacter(screen);
    else
      TypeCharacter(screen, code);
  }
  input.TypedCount = 0;
  return false;
}

constexpr std::int32_t GridCells = NameGridColumns * NameGridRows;

// The grid's characters as one-character labels: codes 48 to 127, 16 a row.
struct TGridLabels {
  char Text[GridCells][2];
};
constexpr TGridLabels GridLabels = [] {
  TGridLabels labels{};
  for (std::int32_t k = 0; k < GridCells; ++k) labels.Text[k][0] = static_cast<char>(NameGridFirstCode + k);
  return labels;
}();

constexpr auto NameEntryItems = [] {
  std::array<TMenuItem, GridCells + 3> items{};
  for (std::int32_t k = 0; k < GridCells; ++k) {
    const std::int32_t row = k / NameGridColumns, column = k % NameGridColumns;
    items[k] = {4 + 2 * column, 13 + 2 * row, 1, GridLabels.Text[k], {}, ChooseCharacter, NameGridFirstCode + k};
  }
  items[GridCells] = {4, 23, 5, "}Prev", {"1文字戻る", "Back one"}, CursorBack};
  items[GridCells + 1] = {10, 23, 5, "}Next", {"1文字進む", "Next one"}, CursorForward};
  items[GridCells + 2] = {32, 23, 3, "}OK", {"終了", "Done"}, EndNameEntry};
  return items;
}();

}  // namespace

TMenu NameEntryMenu() { return NameEntryItems; }

void SceneNameEntryFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  auto& name = screen.Settings.NameEntry;
  if (name.size() != NameLength) name = EightByteName(name);
  auto& cursor = screen.Scene.NameCursor;
  if (cursor < 1 || cursor > NameLength) cursor = 1;
  const bool ended = TakeTypedName(screen);
  DrawNameEntry(screen);
  if (ended)
    DrawMenuLabels(screen, NameEntryMenu());
  else
    RunMenu(screen, NameEntryMenu());
  EndMenuFrame(screen);
}

}  // namespace tabi
