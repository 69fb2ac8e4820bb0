// SceneTitle: the main menu. Normal Game, Stage Select and Record lead to the
// theme select, Option to the options screen, Quit Game (or Esc) out.
#include "frontend/menu.h"
#include "frontend/menu_table.h"
#include "frontend/menus.h"
#include "frontend/options.h"
#include "frontend/screens.h"
#include "frontend/title.h"
#include "content/settings_file.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Draws the title and runs its menu, whose items choose the mode for the screens that follow.
// Three of the items end in EnterThemeSelect, which leaves the mode in the session, and the theme
// select later branches on it. Options and quitting go their own ways, and a back request quits
// just as the menu item does.
void DrawTitleTexts(TScreen& screen) {
  auto& g = screen.Graphics;
  DrawSprite(g, g.BlockSheet, 96, 16, TRect{120, 176, 256, 240});
  PutText(g, TitleNotice[0], 4, 26);
  PutText(g, TitleNotice[1], 4, 28);
  PutText(g, "Ver. " + std::to_string(1) + "." + std::to_string(55) + "k", 29, 23);
  PutText(g, "[Zede]", 33, 24);
  if (screen.Settings.Check == CheckOpensReverse) PutText(g, "You can play reverse stages!", 6, 11);
}

// The mode arrives as the menu item's number and is narrowed to the byte the session keeps. It is
// set before the scene changes, so the theme select finds it on its first frame.
void EnterThemeSelect(TScreen& screen, std::int32_t mode) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Session.Mode = static_cast<std::uint8_t>(mode);
  EnterScene(screen, SceneThemeSelect);
  PlayMenuMusic(screen, TrackSelect);
}

void ShowRecords(TScreen& screen, std::int32_t) {
  screen.Scene.SceneTimer = 0;
  EnterThemeSelect(screen, ModeRecord);
}

// The default argument lets one function serve both as a menu action, which is passed a number,
// and as the plain call for a back request.
void QuitGame(TScreen& screen, std::int32_t = 0) { screen.Platform.System().Terminate(); }

// Only drops the number that menu actions are passed, which OpenOptionsFromTitle does not take.
void OpenOptionsItem(TScreen& screen, std::int32_t) { OpenOptionsFromTitle(screen); }

constexpr TMenuItem TitleItems[] = {
    {14, 14, 13, "}Normal Game", {"ノーマルモードです。", "All stages in order."}, EnterThemeSelect, ModeNormalGame},
    {14,
     16,
     13,
     "}Stage Select",
     {"ステージセレクトです。", "Play a stage you pick."},
     EnterThemeSelect,
     ModeStageSelect},
    {14, 18, 13, "}Record", {"今までの記録を表示します。", "Show the records so far."}, ShowRecords},
    {14, 20, 13, "}Option", {"たびわるの設定を変更します。", "Change the game's settings."}, OpenOptionsItem},
    {14, 22, 13, "}Quit Game", {"たびわるを終了します。", "Quit the game."}, QuitGame},
};

}  // namespace

TMenu TitleMenu() { return TitleItems; }

void SceneTitleEnter(TScreen& screen) {
  screen.Session.Mode = ModeTitle;
  screen.Scene.SceneTimer = 0;
  PlayMenuMusic(screen, TrackTitle);
}

void OpenOptionsFromTitle(TScreen& screen) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Session.Mode = ModeTitle;
  OpenOptions(screen);
  StopMusic(screen);
}

void SceneTitleFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  DrawTitleTexts(screen);
  RunMenu(screen, TitleMenu());
  // There is no early return after QuitGame: if Terminate returns, the frame is still finished by
  // EndMenuFrame.
  if (TakeBackRequest(screen)) QuitGame(screen);
  EndMenuFrame(screen);
}

}  // namespace tabi
