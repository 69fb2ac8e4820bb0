// SceneStageSelect: one stage of the chosen theme as it will be played, with
// its two records; stage and theme stepping, and a game on the shown stage.
#include "frontend/editor.h"
#include "frontend/flow_common.h"
#include "frontend/game_start.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "frontend/theme_choice.h"
#include "render/play_render.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Shows one stage of the chosen theme with its records and runs the menu that steps, starts or
// leaves it. A frame draws from the session and the record book first, then lets RunMenu call the
// item's function, so a step taken now is seen in the next frame's picture. Session.Theme and
// Session.Stage are the shared state: the step functions change them and then call
// ShowSelectedStage, which rebuilds the playfield the picture is drawn from.
void DrawStagePicture(TScreen& screen) {
  const TPlayRender r{screen.Graphics, screen.Settings, screen.Playfield, screen.Session, screen.Cosmetic, TPlayView{}};
  DrawWall(r);
  DrawBlocks(r);
  DrawPlayfieldFrame(r);
}

std::string RecordNameText(const std::array<char, 9>& name) { return RecordName(name); }

// Indexed by the number the menu items pass: 0 is the score record, 1 the time record. The names
// must match the table names ClaimOfGame writes into a claim's rows.
constexpr const char* StageSelectTables[2] = {"stage-score", "stage-time"};

// Serves both as the menu items' shown test and as the test for drawing ReplayMark, so the mark
// and the item agree. A stage outside 0 to StageCount - 1 has no row and answers false before the
// lookup.
bool StageBestHasReplay(const TScreen& screen, std::int32_t table) {
  const std::int32_t stage = screen.Session.Stage;
  return stage >= 0 && stage < StageCount && RowHasReplay(screen, {StageSelectTables[table], stage});
}

void WatchStageBest(TScreen& screen, std::int32_t table) {
  if (StageBestHasReplay(screen, table)) WatchRowReplay(screen, {StageSelectTables[table], screen.Session.Stage});
}

void DrawStageRecords(TScreen& screen) {
  auto& g = screen.Graphics;
  const std::int32_t stage = screen.Session.Stage;
  // Both record arrays are indexed by the stage below, so an index outside the book draws no
  // records at all.
  if (stage < 0 || stage >= StageCount) return;
  const TStageRecord& best = screen.RecordBook.StageScore[stage];
  PutText(g, "- Record -", 28, 2);
  PutText(g, "Name", 28, 4);
  if (StageBestHasReplay(screen, 0)) PutText(g, ReplayMark, 37, 4);
  PutText(g, RecordNameText(best.Name), 30, 5);
  PutText(g, "Score", 28, 7);
  PutNumber(g, best.Score, 38, 8);
  PutText(g, "Time", 28, 10);
  PutTime(g, 38, 11, best.Time);
  PutText(g, "Max Hit", 28, 13);
  PutNumber(g, best.MaxHit, 38, 14);
  // The second block is another record, not more of the first: the fastest game may have a
  // different name, score and max hit from the best-scoring one.
  const TStageRecord& fastest = screen.RecordBook.StageTime[stage];
  PutText(g, "Name", 28, 16);
  if (StageBestHasReplay(screen, 1)) PutText(g, ReplayMark, 37, 16);
  PutText(g, RecordNameText(fastest.Name), 30, 17);
  PutText(g, "Time", 28, 19);
  PutTime(g, 38, 20, fastest.Time);
  PutText(g, "Score", 28, 22);
  PutNumber(g, fastest.Score, 38, 23);
  PutText(g, "Max Hit", 28, 25);
  PutNumber(g, fastest.MaxHit, 38, 26);
}

void DrawStageSelect(TScreen& screen) {
  auto& g = screen.Graphics;
  DrawStagePicture(screen);
  DrawWindow(g, screen.Settings, 3, 19, 25, 28);
  DrawWindow(g, screen.Settings, 27, 1, 39, 28);
  if (const TThemeInfo* entry = CurrentThemeEntry(screen)) PutText(g, entry->Title, 4, 20);
  if (screen.Session.Reverse) PutText(g, "[Reverse Stage]", 4, 21);
  PutText(g, "Stage : ", 4, 22);
  // Stages count from 0 inside and from 1 on the screen: stage 4 of a theme whose last stage is 9
  // reads "5/10".
  PutTextRight(g, std::to_string(screen.Session.Stage + 1) + "/" + std::to_string(LastStageOf(screen) + 1), 17, 22);
  // The number and the slash are given the same column, 17: the number ends before it and the
  // slash stands on it.
  PutNumber(g, screen.Session.Theme + 1, 17, 26);
  PutText(g, "/", 17, 26);
  PutNumber(g, LastThemeIndex(screen) + 1, 21, 26);
  DrawStageRecords(screen);
}

void StepStage(TScreen& screen, std::int32_t step) {
  PlayMenuSound(screen, SoundChoicev);
  auto& stage = screen.Session.Stage;
  // The step only gives the direction; the distance is 1. With a last stage of 9, Next on 9 goes
  // to 0 and Prev on 0 goes to 9.
  stage = WrapStep(stage, 1, 0, LastStageOf(screen), step > 0);
  ShowSelectedStage(screen);
}

void SwitchTheme(TScreen& screen, std::int32_t step) {
  PlayMenuSound(screen, SoundChoicev);
  // The index moves first, because both loads find their file through Session.Theme.
  StepTheme(screen, step);
  LoadThemeRecords(screen);
  LoadCurrentTheme(screen);
  const std::int32_t last = LastStageOf(screen);
  // The stage number is kept across themes where it can be: stage 30 becomes 9 in a theme whose
  // last stage is 9, and stage 5 stays 5. This must come before ShowSelectedStage, which looks up
  // the layout of that stage.
  if (last < screen.Session.Stage) screen.Session.Stage = last;
  ShowSelectedStage(screen);
}

void StartShownStage(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundEnterv);
  const TSession& s = screen.Session;
  // Passes the stage set already loaded for the picture along with the index, so the game is given
  // the stages that are on show.
  StartGame(screen, {.Mode = ModeStageSelect,
                     .Theme = {.Index = s.Theme, .Stages = &screen.Theme},
                     .Stage = s.Stage,
                     .From = TStartFrom::StageSelect});
}

void BackToThemeSelect(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundBackv);
  EnterScene(screen, SceneThemeSelect);
}

// Next is tested before Prev, as the player has always had it.
constexpr TMenuItem StageSelectItems[] = {
    {11, 24, 5, "}Next", {"次のステージへ", "Next stage"}, StepStage, +1},
    {4, 24, 5, "}Prev", {"前のステージへ", "Previous stage"}, StepStage, -1},
    {18, 24, 6, "}Start", {"ゲームスタート", "Start the game"}, StartShownStage, 0, TItemPress::Held},
    {4, 26, 5, "}Back", {"テーマセレクトに戻る", "Back to the themes"}, BackToThemeSelect, 0, TItemPress::Held},
    {11, 26, 2, "}_", {"前のテーマに切り替え", "Previous theme"}, SwitchTheme, -1},
    {22, 26, 2, "}`", {"次のテーマに切り替え", "Next theme"}, SwitchTheme, +1},
    // The two records, there while they have a replay.
    {28,
     4,
     10,
     nullptr,
     {"この記録のリプレイを見る", "Watch this replay"},
     WatchStageBest,
     0,
     TItemPress::Confirm,
     StageBestHasReplay,
     true},
    {28,
     16,
     10,
     nullptr,
     {"この記録のリプレイを見る", "Watch this replay"},
     WatchStageBest,
     1,
     TItemPress::Confirm,
     StageBestHasReplay,
     true},
};

}  // namespace

TMenu StageSelectMenu() { return StageSelectItems; }

void SceneStageSelectFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  DrawStageSelect(screen);
  RunMenu(screen, StageSelectMenu());
  if (screen.Editor && screen.Editor->EditRequest) {
    // Cleared before the entry is looked up, so a request made with no theme chosen is dropped
    // instead of waiting for a later frame.
    screen.Editor->EditRequest = false;
    if (CurrentThemeEntry(screen)) {
      OpenEditor(screen, CurrentThemeFile(screen), screen.Session.Stage, SceneStageSelect);
      // The editor has been opened, so the back request and EndMenuFrame are skipped for this
      // frame.
      return;
    }
  }
  if (TakeBackRequest(screen)) {
    EnterScene(screen, SceneThemeSelect);
    PlayMenuSound(screen, SoundBackv);
  }
  EndMenuFrame(screen);
}

}  // namespace tabi
