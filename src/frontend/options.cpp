// SceneOptions: the four pages, the preview of the paused game behind the
// Graphic page, the tabs, and leaving with the settings written.
#include "frontend/options.h"

#include "content/settings_file.h"
#include "frontend/menu.h"
#include "frontend/options_pages.h"
#include "frontend/options_texts.h"
#include "frontend/screens.h"
#include "render/play_render.h"
#include "render/primitives.h"

namespace tabi {

namespace {

namespace t = options_text;

// The preview runs while SceneTimer counts 1..59.
constexpr std::int32_t PreviewFrames = 60;

// The paused game behind the Graphic page, as play draws it but without the HUD.
void DrawPreview(TScreen& screen) {
  if (screen.Session.Mode == ModeTitle || screen.Scene.OptionsPage != PageGraphic) return;
  if (screen.Scene.SceneTimer <= 0) return;
  TPlayView view;
  view.SceneTimer = screen.Scene.SceneTimer;
  const TPlayRender r{screen.Graphics, screen.Settings, screen.Playfield, screen.Session, screen.Cosmetic, view};
  DrawWall(r);
  DrawObjectShadows(r);
  DrawBlocks(r);
  DrawBeamsAndTokens(r);
  DrawPlayfieldFrame(r);
  DrawEffects(r);
  DrawBallsAndBar(r);
}

void DrawFixedTexts(TScreen& screen) {
  auto& g = screen.Graphics;
  DrawSprite(g, g.FontSheet, 0, 12, TRect{16, 124, 84, 128});
  PutText(g, "Option", 1, 1);
  PutText(g, "}Restore Defaults", 18, 5);
  PutText(g, "}Back", 2, 28);
  PutText(g, "}Control", 2, 3);
  PutText(g, "}Graphic", 11, 3);
  PutText(g, "}Sound", 20, 3);
  PutText(g, "}Other", 27, 3);
}

// True when Back was pressed (the screen is left).
bool RunBackItem(TScreen& screen) {
  if (!MenuItemAt(screen, 16, 224, 40, GameText(t::HelpBack))) return false;
  screen.Scene.SceneTimer = 0;
  if (!ConfirmPressed(screen.Input, screen.Scene.Fps)) return false;
  LeaveOptions(screen);
  return true;
}

void RunTabs(TScreen& screen) {
  struct TTab {
    std::int32_t X, W;
    const char* Help;
  };
  static constexpr TTab Tabs[] = {
      {16, 64, t::HelpControlTab}, {88, 64, t::HelpGraphicTab}, {160, 48, t::HelpSoundTab}, {216, 48, t::HelpOtherTab}};
  for (std::int32_t page = PageControl; page <= PageOther; ++page) {
    const TTab& tab = Tabs[page];
    if (!ItemPressed(screen, tab.X, 24, tab.W, GameText(tab.Help))) continue;
    PlayMenuSound(screen, SoundChoicev);
    screen.Scene.OptionsPage = page;
  }
}

}  // namespace

void OpenOptions(TScreen& screen) {
  screen.Scene.OptionsPage = PageControl;
  screen.Scene.Scene = SceneOptions;
}

void LeaveOptions(TScreen& screen) {
  PlayMenuSound(screen, SoundBackv);
  if (screen.Session.Mode == ModeTitle) {
    screen.Scene.Scene = SceneTitle;
    PlayMenuMusic(screen, TrackTitle);
  } else {
    screen.Scene.Scene = ScenePause;  // the game's music plays on
  }
  // A failure is told on standard error.
  if (screen.WritesFiles && screen.SettingsFileWritable) WriteSettings(screen.Dirs, screen.Settings);
}

void SceneOptionsFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  if (screen.Scene.SceneTimer != 0) StepUp(screen.Scene.SceneTimer, 1, PreviewFrames, 0);
  DrawPreview(screen);
  DrawFixedTexts(screen);
  RunOptionsPage(screen);
  const bool left = RunBackItem(screen);
  RunTabs(screen);
  if (TakeBackRequest(screen)) {
    screen.Scene.SceneTimer = 0;
    if (!left) LeaveOptions(screen);  // Back in the same frame has left already
  }
  EndMenuFrame(screen);
}

}  // namespace tabi
