// The pieces the stage flow, pause, retry and scatter screens share.
#include "frontend/flow_common.h"

#include "content/theme.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "game/flow.h"
#include "game/hits.h"
#include "render/primitives.h"

namespace tabi {

// Gathers what the screens around play need from the shared TScreen: the view and render bundle
// for the playfield picture, the timers that go on outside play, and the pointer and scene changes
// at a game's end. PlayRenderOf builds on PlayViewOf, which builds on LastStageOf, so each picture
// is drawn from the screen's current state. EndOfGameRanking is the branching point and hands over
// to OpenNameEntry when the result ranks.
std::int32_t LastStageOf(const TScreen& screen) {
  const TThemeInfo* entry = CurrentThemeEntry(screen);
  return entry ? entry->LastStage : StageCount - 1;
}

TPlayView PlayViewOf(const TScreen& screen) {
  TPlayView v;
  v.SceneTimer = screen.Scene.SceneTimer;
  v.LastStage = LastStageOf(screen);
  const TRecordBook& book = screen.RecordBook;
  v.BestScore = book.NormalScore[0].Score;
  const std::int32_t stage = screen.Session.Stage;
  // The stage can lie outside the record arrays; its score and time then keep the view's defaults.
  if (stage >= 0 && stage < StageCount) {
    v.StageScore = book.StageScore[stage].Score;
    v.StageTime = book.StageTime[stage].Time;
  }
  return v;
}

TPlayRender PlayRenderOf(TScreen& screen) {
  return TPlayRender{screen.Graphics, screen.Settings, screen.Playfield,
                     screen.Session,  screen.Cosmetic, PlayViewOf(screen)};
}

void DrawStillPlayfield(TScreen& screen) {
  // Painted from back to front: each later call may cover the earlier ones, so the order matters.
  const TPlayRender r = PlayRenderOf(screen);
  DrawWall(r);
  DrawObjectShadows(r);
  DrawBlocks(r);
  DrawBallsAndBar(r);
  DrawBeamsAndTokens(r);
  DrawPlayfieldFrame(r);
  DrawHud(r);
  DrawEffects(r);
}

void DrawBarBlended(TScreen& screen, std::int32_t dy, std::int32_t alpha) {
  TGraphics& g = screen.Graphics;
  const TPlayfield& p = screen.Playfield;
  const auto& bar = g.Sprites.BarRects;
  const std::int32_t x = CentiToPixel(p.BarX), y = CentiToPixel(p.BarY) + dy, n = p.BarSize;
  auto piece = [&](std::int32_t at, TRect rect) {
    DrawSpriteBlended(g, screen.Settings, g.EffectSheet, at, y, BlendMix, rect, alpha);
  };
  piece(x - 8 * n, bar[0]);
  piece(x + 8 * n, bar[2]);
  // The middle pieces fill the 8-pixel steps between the two ends. With n = 3 the ends stand at x
  // - 24 and x + 24, and m runs from -2 to 2, giving five pieces from x - 16 to x + 16.
  for (std::int32_t m = 1 - n; m <= n - 1; ++m) piece(x + 8 * m, bar[1]);
}

void RunEffectTimers(TScreen& screen) { EffectTimers(screen.Playfield, screen.Settings); }

void RunCellAndEffectTimers(TScreen& screen) {
  TScreenSound sound(screen);
  TRuleContext ctx{screen.Playfield, screen.Session, screen.Settings, screen.Random, sound};
  CellTimers(ctx);
  RunEffectTimers(screen);
}

void RaiseEvent(TScreen& screen, TGameEvent event) { screen.Events.SendEventScript(event); }

void PointerOnto(TScreen& screen, TMenu menu, const char* label) {
  // An unknown label leaves the pointer where it is. Adding 4 to the 8-pixel cell's corner puts it
  // inside the item: column 10, row 5 gives (84, 44).
  if (const TMenuItem* item = FindItem(menu, label)) PointerTo(screen, 8 * item->Column + 4, 8 * item->Row + 4);
}

void PointerTo(TScreen& screen, std::int32_t x, std::int32_t y) {
  screen.Input.PointerX = x;
  screen.Input.PointerY = y;
}

void OpenNameEntry(TScreen& screen) {
  RaiseEvent(screen, EventNewRecord);
  EnterScene(screen, SceneNameEntry);
  screen.Scene.NameCursor = 1;
  screen.Scene.NameTyped = false;
  PointerOnto(screen, NameEntryMenu(), "}OK");
  PlayMenuMusic(screen, TrackNameEntry);
}

void EndOfGameRanking(TScreen& screen) {
  TSession& s = screen.Session;
  if (RankNormalGame(s, screen.RecordBook)) {
    OpenNameEntry(screen);
    return;
  }
  // Set before the branch because both the scatter and the retry question start from timer 0 with
  // the pointer on "}Yes".
  screen.Scene.SceneTimer = 0;
  PointerOnto(screen, RetryMenu(), "}Yes");
  if (s.Stage == ClearedStage) {
    EnterScene(screen, SceneScatter);
    // ClearedStage is a marker, so it is replaced by the theme's real last stage, but only after
    // the ranking and the test above have read it.
    s.Stage = LastStageOf(screen);
    StopMusic(screen);
  } else {
    EnterScene(screen, SceneRetry);
  }
}

}  // namespace tabi
