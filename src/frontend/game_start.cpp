// StartGame: the session, the stage set, a new game on the stage, and what
// the screen it starts from has not done yet.
#include "frontend/game_start.h"

#include "frontend/flow_common.h"
#include "frontend/screens.h"
#include "frontend/theme_choice.h"
#include "game/setup.h"

namespace tabi {

namespace {

void TakeStages(TScreen& screen, const TGameTheme& theme) {
  if (!theme.Stages)
    LoadCurrentTheme(screen);
  else if (theme.Stages != &screen.Theme)
    screen.Theme = *theme.Stages;
}

}  // namespace

void StartGame(TScreen& screen, const TGameStart& start) {
  TSession& s = screen.Session;
  s.Mode = start.Mode;
  s.Theme = start.Theme.Index;
  s.Stage = start.Stage;
  s.WritesRecords = start.Theme.WritesRecords;
  TakeStages(screen, start.Theme);
  // A Normal Game tried again goes on with its clock running.
  if (start.From == TStartFrom::Retry && s.Mode == ModeNormalGame) s.KeepClock = true;
  // The new game first: the stage's clock starts from the game's.
  NewGame(screen.Playfield, s);
  ResetMovingObjects(screen.Playfield);
  SetUpStage(screen);
  switch (start.From) {
    case TStartFrom::Menu:
      RaiseEvent(screen, EventExplain);
      PickPresentation(screen, PresentBoth);
      break;
    case TStartFrom::StageSelect: PickPresentation(screen, PresentMusic); break;
    case TStartFrom::Retry:
      RaiseEvent(screen, EventRetry);
      PickPresentation(screen, PresentBoth);
      break;
  }
  EnterScene(screen, SceneStageStart);
  screen.Scene.SceneTimer = 0;
}

}  // namespace tabi
