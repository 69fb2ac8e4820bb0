// SceneOptions: the four pages, the preview of the paused game behind the
// Graphic page, the tabs, and leaving with the settings written.
#include "frontend/options.h"

#include "content/settings_file.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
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
  DrawMenuLabels(screen, OptionsPageMenu());
  DrawMenuLabels(screen, OptionsMenu());
}

void Leave(TScreen& screen, std::int32_t) { LeaveOptions(screen); }

void ShowPage(TScreen& screen, std::int32_t page) {
  PlayMenuSound(screen, SoundChoicev);
  screen.Scene.OptionsPage = page;
}

// Tested after the page's own items, so a new page shows from the next frame.
constexpr TMenuItem OptionsItems[] = {
    {2, 28, 5, "}Back", t::HelpBack, Leave},
    {2, 3, 8, "}Control", t::HelpControlTab, ShowPage, PageControl},
    {11, 3, 8, "}Graphic", t::HelpGraphicTab, ShowPage, PageGraphic},
    {20, 3, 6, "}Sound", t::HelpSoundTab, ShowPage, PageSound},
    {27, 3, 6, "}Other", t::HelpOtherTab, ShowPage, PageOther},
};

constexpr std::int32_t BackItem = 0;

}  // namespace

TMenu OptionsMenu() { return OptionsItems; }

void OpenOptions(TScreen& screen) {
  screen.Scene.OptionsPage = PageControl;
  EnterScene(screen, SceneOptions);
}

void LeaveOptions(TScreen& screen) {
  PlayMenuSound(screen, SoundBackv);
  if (screen.Session.Mode == ModeTitle) {
    EnterScene(screen, SceneTitle);
  } else {
    EnterScene(screen, ScenePause);  // the game's music plays on
  }
  // A failure is told on standard error.
  if (screen.WritesFiles() && screen.SettingsFileWritable) WriteSettings(screen.Dirs, screen.Settings);
}

void SceneOptionsFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  if (screen.Scene.SceneTimer != 0) StepUp(screen.Scene.SceneTimer, 1, PreviewFrames, 0);
  DrawPreview(screen);
  DrawFixedTexts(screen);
  RunOptionsPage(screen);
  const TMenuResult menu = TestMenu(screen, OptionsMenu());
  if (menu.Hovered == BackItem) screen.Scene.SceneTimer = 0;  // the preview ends under Back
  if (TakeBackRequest(screen)) {
    screen.Scene.SceneTimer = 0;
    if (menu.Pressed != BackItem) LeaveOptions(screen);  // Back in the same frame has left already
  }
  EndMenuFrame(screen);
}

}  // namespace tabi
