// ScenePause (resume, give up or the options), SceneRetry (the same stage as
// a new game, or leave) and SceneScatter (the blocks fly apart, the title).
#include <cstddef>
#include <string>

#include "frontend/flow_common.h"
#include "frontend/game_start.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "game/flow.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// The comment window's stand-in in each language; the themes' own comments stay as written.
constexpr TMenuHelp NoComment = {"＜説明なし＞", "<No comment>"};

// Before the launch the pause shows what the stage's author wrote about it.
void DrawStageComments(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 4, 19, 36, 29);
  const TStageComments& lines = screen.StageComments;
  for (std::size_t i = 0; i < lines.size(); ++i)
    DrawShadowedText(g, screen.Settings, lines[i], 40, 144 + 14 * static_cast<std::int32_t>(i));
  if (lines.size() <= 1) DrawShadowedText(g, screen.Settings, HelpText(screen, NoComment), 40, 158);
}

void DrawPauseMenu(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  auto& scene = screen.Scene;
  DrawWindow(g, screen.Settings, 9, 9, 19, 18);
  if (scene.SceneTimer % 32 < 16) PutText(g, "Pause!", 11, 10);
  StepUp(scene.SceneTimer, 1, 64, 0);
}

void Resume(TScreen& screen, std::int32_t) {
  EnterScene(screen, screen.Scene.ReturnScene);
  ResetSceneInput(screen.Scene, screen.Input);
}

void EndGame(TScreen& screen, std::int32_t = 0) {
  RaiseEvent(screen, EventRetire);
  ResetSceneInput(screen.Scene, screen.Input);
  PlayMenuMusic(screen, TrackSelect);
  if (screen.Session.Mode == ModeStageSelect) {
    SetUpStage(screen);
    EnterScene(screen, SceneStageSelect);
  } else {
    EnterScene(screen, SceneThemeSelect);
  }
}

// A game that would place is ended only after a second answer.
void EndGameFromPause(TScreen& screen, std::int32_t) {
  if (!GameWouldPlace(screen.Session, screen.RecordBook)) {
    EndGame(screen);
    return;
  }
  PlayMenuSound(screen, SoundEnterv);
  ResetSceneInput(screen.Scene, screen.Input);
  screen.Scene.EndGameQuestion = true;
  PointerOnto(screen, PauseQuestionMenu(), "}No");
}

void EndGameAfterAll(TScreen& screen, std::int32_t) {
  screen.Scene.EndGameQuestion = false;
  EndGame(screen);
}

// Back to the pause menu, the pointer on the item that asked.
void KeepPlaying(TScreen& screen, std::int32_t = 0) {
  PlayMenuSound(screen, SoundBackv);
  ResetSceneInput(screen.Scene, screen.Input);
  screen.Scene.EndGameQuestion = false;
  PointerOnto(screen, PauseMenu(), "}EndGame");
}

constexpr TMenuItem EndGameQuestionItems[] = {
    {8, 14, 4, "}Yes", {"記録を残さずにやめる", "End without a record"}, EndGameAfterAll},
    {16, 14, 4, "}No", {"ポーズに戻る", "Don't end"}, KeepPlaying},
};

// The question in the retry question's style, over the still game.
void RunEndGameQuestion(TScreen& screen) {
  TGraphics& g = screen.Graphics;
  // The texts stand clear of the rows the answers' help chips cover.
  DrawWindow(g, screen.Settings, 5, 8, 23, 16);
  PutText(g, "End the game?", 8, 9);
  PutText(g, "No record kept.", 7, 11);
  const TMenuResult menu = RunMenu(screen, PauseQuestionMenu());
  if (TakeBackRequest(screen) && menu.Pressed < 0) KeepPlaying(screen);
}

void OpenOptionsFromPause(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Scene.OptionsPage = 0;
  EnterScene(screen, SceneOptions);  // the options screen comes back here
  ResetSceneInput(screen.Scene, screen.Input);
}

constexpr TMenuItem PauseItems[] = {
    {10, 12, 8, "}Restart", {"再開する", "Resume"}, Resume},
    {10, 14, 8, "}EndGame", {"やめる", "Quit"}, EndGameFromPause},
    {10, 16, 8, "}Option", {"オプション", "Options"}, OpenOptionsFromPause},
};

}  // namespace

TMenu PauseMenu() { return PauseItems; }
TMenu PauseQuestionMenu() { return EndGameQuestionItems; }

void ScenePauseFrame(TScreen& screen) {
  auto& scene = screen.Scene;
  UpdatePointer(screen);
  DrawStillPlayfield(screen);  // nothing moves
  if (scene.EndGameQuestion) {
    RunEndGameQuestion(screen);
    EndMenuFrame(screen);
    return;
  }
  DrawPauseMenu(screen);
  DrawMenuLabels(screen, PauseMenu());
  if (scene.ReturnScene == SceneServe) DrawStageComments(screen);
  if (TakeBackRequest(screen)) {
    scene.SceneTimer = 0;
    EnterScene(screen, scene.ReturnScene);
  }
  TestMenu(screen, PauseMenu());
  EndMenuFrame(screen);
}

namespace {

void RetryYes(TScreen& screen, std::int32_t) {
  const TSession& s = screen.Session;
  PlayMenuSound(screen, SoundEnterv);
  screen.Input.BackRequest = false;
  StartGame(screen, {.Mode = s.Mode,
                     .Theme = {.Index = s.Theme, .Stages = &screen.Theme, .WritesRecords = s.WritesRecords},
                     .Stage = s.Stage,
                     .From = TStartFrom::Retry});
}

void RetryNo(TScreen& screen, std::int32_t) {
  if (screen.Session.Mode == ModeNormalGame) {
    EnterScene(screen, SceneScatter);
    StopMusic(screen);
  } else {
    EnterScene(screen, SceneStageSelect);
    SetUpStage(screen);
    PlayMenuMusic(screen, TrackSelect);
  }
  PlayMenuSound(screen, SoundBackv);
  screen.Input.BackRequest = false;
  RaiseEvent(screen, EventRetire);
}

constexpr TMenuItem RetryItems[] = {
    {9, 12, 4, "}Yes", {"続ける", "Retry"}, RetryYes},
    {15, 12, 4, "}No", {"やめる", "Quit"}, RetryNo},
};

}  // namespace

TMenu RetryMenu() { return RetryItems; }

void SceneRetryEnter(TScreen& screen) {
  screen.Scene.SceneTimer = 0;
  PointerOnto(screen, RetryMenu(), "}Yes");
}

void SceneRetryFrame(TScreen& screen) {
  UpdatePointer(screen);
  RunEffectTimers(screen);
  const TPlayRender r = PlayRenderOf(screen);
  DrawWall(r);
  DrawBlocks(r);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawEffects(r);
  TGraphics& g = screen.Graphics;
  DrawWindow(g, screen.Settings, 7, 9, 21, 14);
  PutText(g, "Retry?", 11, 10);
  // Escape is not an answer here.
  RunMenu(screen, RetryMenu());
  EndMenuFrame(screen);
}

void SceneScatterFrame(TScreen& screen) {
  auto& scene = screen.Scene;
  const std::int32_t t = scene.SceneTimer;
  if (t == 0) GiveCellVelocities(screen.Playfield, screen.Random, 4);
  MoveCells(screen.Playfield, 1);
  RunEffectTimers(screen);
  const TPlayRender r = PlayRenderOf(screen);
  DrawWall(r);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawBlocks(r);
  TGraphics& g = screen.Graphics;
  DrawSprite(g, g.BigFontSheet, 40, ScatterPictureY(t), TRect{0, 96, 144, 112});
  scene.SceneTimer = t + 1;
  // Escape is left alone: on the title it ends the program.
  if (scene.SceneTimer >= ScatterFrames || ConfirmPressed(screen.Input, scene.Fps)) {
    EnterScene(screen, SceneTitle);
    ResetSceneInput(scene, screen.Input);
  }
}

}  // namespace tabi
