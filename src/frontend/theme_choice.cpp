// Loading the chosen theme's records and stages, and the stage on show.
#include "frontend/theme_choice.h"

#include <exception>
#include <iostream>

#include "frontend/menu.h"

namespace tabi {

// Connects the session's theme with its files: records and replays go through RunInputs, the stage
// set through LoadTheme. Each function finds the theme again from Session.Theme, so a caller must
// set that index, and Reverse for the records, before loading. After a game, ClaimOfGame lists the
// rows it set and SaveThemeRecords stores the book together with that claim.
void LoadThemeRecords(TScreen& screen) {
  screen.RunInputs.Load(screen.Dirs, CurrentThemeFile(screen), screen.Session.Reverse, screen.RecordBook);
}

TReplayClaim ClaimOfGame(const TScreen& screen) {
  const TSession& s = screen.Session;
  TReplayClaim claim{CurrentThemeFile(screen), s.Reverse, s.Mode, s.Stage, s.Score, s.PlayTime, s.Broken, s.MaxHit, {}};
  if (s.Mode == ModeNormalGame) {
    const std::pair<const char*, std::int32_t> ranks[] = {
        {"score", s.ScoreRank}, {"time", s.TimeRank}, {"broken", s.BrokenRank}};
    // A rank outside 0 to RecordRows - 1 did not reach the table and claims nothing. Ranks of
    // score 2, time -1 and broken 0 give the rows "score" 2 and "broken" 0.
    for (const auto& [table, rank] : ranks)
      if (rank >= 0 && rank < RecordRows) claim.Rows.push_back({table, rank});
  } else {
    // Here the row number is the stage, and one game can claim both tables.
    if (s.NewScoreRecord) claim.Rows.push_back({"stage-score", s.Stage});
    if (s.NewTimeRecord) claim.Rows.push_back({"stage-time", s.Stage});
  }
  return claim;
}

void SaveThemeRecords(TScreen& screen) {
  const TReplayClaim claim = ClaimOfGame(screen);
  screen.RunInputs.Save(screen.Dirs, CurrentThemeFile(screen), screen.Session.Reverse, screen.RecordBook, &claim);
}

bool RowHasReplay(const TScreen& screen, const TReplayRow& row) {
  if (!screen.ReplayToWatch) return false;
  const std::string file = CurrentThemeFile(screen);
  // With no catalogue entry the file name is empty, and RunInputs is not asked.
  return !file.empty() && screen.RunInputs.HasReplay(screen.Dirs, file, screen.Session.Reverse, screen.RecordBook, row);
}

void WatchRowReplay(TScreen& screen, const TReplayRow& row) {
  if (!screen.ReplayToWatch) return;
  std::string text =
      screen.RunInputs.ReplayOf(screen.Dirs, CurrentThemeFile(screen), screen.Session.Reverse, screen.RecordBook, row);
  // Leaves before the sound and the assignment, so a row without a replay makes no noise and
  // requests nothing.
  if (text.empty()) return;
  PlayMenuSound(screen, SoundEnterv);
  *screen.ReplayToWatch = std::move(text);
}

void LoadCurrentTheme(TScreen& screen) {
  const std::string file = CurrentThemeFile(screen);
  if (file.empty()) return;
  try {
    LoadTheme(CurrentThemeDir(screen), file, screen.Theme);
    // Reached only when LoadTheme did not throw, so an archive that failed to load is not noted.
    // The failure goes to stderr and the caller carries on.
    screen.RunInputs.NoteArchive(CurrentThemeDir(screen), file);
  } catch (const std::exception& e) {
    std::cerr << "tabiwaru: " << file << ": " << e.what() << "\n";
  }
}

std::int32_t LastThemeIndex(const TScreen& screen) { return screen.Catalogue.LastIndex(); }

void ShowSelectedStage(TScreen& screen) {
  SetUpStage(screen);
  PickPresentation(screen, PresentBackwall);
  screen.Events.SendEventScript(EventExplain);
}

void StepTheme(TScreen& screen, std::int32_t step) {
  const std::int32_t last = LastThemeIndex(screen);
  // An empty catalogue has no index to step to, and the range from 0 to last would be upside down.
  if (last < 0) return;
  auto& theme = screen.Session.Theme;
  theme = WrapStep(theme, 1, 0, last, step > 0);
}

}  // namespace tabi
