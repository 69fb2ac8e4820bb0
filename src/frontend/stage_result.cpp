// SceneResult (the panel after a cleared stage) and SceneStageClear (the time
// bonus counted into the score, then the next stage or the ranking).
#include <cstdlib>

#include "frontend/flow_common.h"
#include "frontend/menus.h"
#include "frontend/menu.h"
#include "frontend/screens.h"
#include "game/flow.h"
#include "game/setup.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// The theme's last stage (a stage past it, which no theme select gives, ends
// the theme too rather than running off the stage set).
bool LastStageCleared(const TScreen& screen) { return screen.Session.Stage >= LastStageOf(screen); }

const char* ClearLine(const TScreen& screen) {
  return LastStageCleared(screen) ? "All Stage Clear!" : "Try Next Stage !";
}

void DrawBonusLines(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  PutText(g, ClearLine(screen), 6, 12);
  PutText(g, "Time Bonus :", 4, 14);
  PutNumber(g, screen.Session.TimeBonus, 24, 14);
}

void DrawStageSelectPanel(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  const TSession& s = screen.Session;
  DrawWindow(g, screen.Settings, 3, 9, 25, 20);
  PutText(g, "- Result -", 9, 12);
  PutText(g, "Score   :", 4, 14);
  PutNumber(g, s.Score, 24, 14);
  if (s.NewScoreRecord) PutText(g, "It's a new record !!", 4, 15);
  PutText(g, "Time    :", 4, 16);
  PutTime(g, 24, 16, s.PlayTime);
  if (s.NewTimeRecord) PutText(g, "It's a new record !!", 4, 17);
  PutText(g, "Max Hit :", 4, 18);
  PutNumber(g, s.MaxHit, 24, 18);
}

// The two pictures over the panel pulse with the screen's timer.
void DrawPulse(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  const std::int32_t alpha = std::abs(254 - 8 * screen.Scene.SceneTimer);
  DrawSpriteBlended(g, screen.Settings, g.BigFontSheet, 29, 78, BlendAdd, TRect{0, 64, 80, 80}, alpha);
  DrawSpriteBlended(g, screen.Settings, g.BigFontSheet, 110, 78, BlendAdd, TRect{0, 80, 96, 96}, alpha);
}

void ConfirmResult(TScreen& screen) {
  PlaySe(screen, SoundEnterv, 160);
  screen.Scene.SceneTimer = 0;
  screen.Input.BackRequest = false;
  const TSession& s = screen.Session;
  if (s.Mode == ModeNormalGame) {
    EnterScene(screen, SceneStageClear);
  } else if (s.NewScoreRecord || s.NewTimeRecord) {
    OpenNameEntry(screen);
  } else {
    EnterScene(screen, SceneRetry);
    StopMusic(screen);
  }
}

}  // namespace

void SceneResultFrame(TScreen& screen) {
  RunCellAndEffectTimers(screen);
  DrawStillPlayfield(screen);
  if (screen.Session.Mode == ModeNormalGame) {
    DrawWindow(screen.Graphics, screen.Settings, 3, 9, 25, 16);
    DrawBonusLines(screen);
  } else {
    DrawStageSelectPanel(screen);
  }
  DrawPulse(screen);
  StepUp(screen.Scene.SceneTimer, 1, 64, 0);
  if (ConfirmPressed(screen.Input, screen.Scene.Fps)) ConfirmResult(screen);
}

namespace {

void NextStage(TScreen& screen) {
  TSession& s = screen.Session;
  if (ExtraBallAtClear(s)) PlaySe(screen, Sound1up, 160);
  EnterScene(screen, SceneStageStart);
  ++s.Stage;
  ResetMovingObjects(screen.Playfield);
  SetUpStage(screen);
  RaiseEvent(screen, EventExplain);
  PickPresentation(screen, PresentBoth);
}

}  // namespace

void SceneStageClearFrame(TScreen& screen) {
  RunCellAndEffectTimers(screen);
  DrawStillPlayfield(screen);
  DrawWindow(screen.Graphics, screen.Settings, 3, 11, 25, 16);
  DrawBonusLines(screen);
  PlaySe(screen, SoundHansyav, 160);  // ticks while the bonus is counted
  if (PayTimeBonus(screen.Session, ConfirmPressed(screen.Input, screen.Scene.Fps))) return;
  // An Escape pressed during the count ends here, whatever comes next: after the last
  // stage it would live on through the scatter and quit on the title.
  screen.Input.BackRequest = false;
  if (LastStageCleared(screen)) {
    screen.Session.Stage = ClearedStage;
    EndOfGameRanking(screen);
  } else {
    NextStage(screen);
  }
}

}  // namespace tabi
