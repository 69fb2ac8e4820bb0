// SceneTitle: the main menu. Normal Game, Stage Select and Record lead to the
// theme select, Option to the options screen, Quit Game (or Esc) out.
#include "frontend/menu.h"
#include "frontend/options.h"
#include "frontend/screens.h"
#include "frontend/title.h"
#include "content/settings_file.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Draws the main menu, then tests its five items and the back request in the same frame.
// EnterThemeSelect stores the chosen mode in Session.Mode, which the theme select later reads to
// decide where a theme leads. A press doesn't end the frame: the remaining items are still tested
// and EndMenuFrame still runs. ItemX is text column 14 at 8 pixels a column, and ItemWidth covers
// the 13 characters of the longest item.
constexpr std::int32_t ItemX = 112;
constexpr std::int32_t ItemWidth = 104;

void DrawTitleTexts(TScreen& screen) {
  auto& g = screen.Graphics;
  DrawSprite(g, g.BlockSheet, 96, 16, TRect{120, 176, 256, 240});
  PutText(g, "}Normal Game", 14, 14);
  PutText(g, "}Stage Select", 14, 16);
  PutText(g, "}Record", 14, 18);
  PutText(g, "}Option", 14, 20);
  PutText(g, "}Quit Game", 14, 22);
  PutText(g, TitleNotice[0], 4, 26);
  PutText(g, TitleNotice[1], 10, 28);
  PutText(g, "Ver. " + std::to_string(1) + "." + std::to_string(55) + "k", 29, 23);
  PutText(g, "[Zede]", 33, 24);
  // The same setting makes the theme select offer its Reverse item.
  if (screen.Settings.Check == CheckOpensReverse) PutText(g, "You can play reverse stages!", 6, 11);
}

// Leaves Scene.ThemePage as it was, so the theme select opens on the page last shown.
void EnterThemeSelect(TScreen& screen, std::uint8_t mode) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Session.Mode = mode;
  screen.Scene.Scene = SceneThemeSelect;
  PlayMenuMusic(screen, TrackSelect);
}

void QuitGame(TScreen& screen) { screen.Platform.System().Terminate(); }

}  // namespace

void OpenOptionsFromTitle(TScreen& screen) {
  PlayMenuSound(screen, SoundEnterv);
  screen.Session.Mode = ModeTitle;
  OpenOptions(screen);
  StopMusic(screen);
}

void SceneTitleFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  DrawTitleTexts(screen);
  // The y values are the text rows of DrawTitleTexts times 8: row 14 is 112, row 16 is 128. Move
  // both together.
  if (ItemPressed(screen, ItemX, 112, ItemWidth, GameText("ノーマルモードです。"))) {
    EnterThemeSelect(screen, ModeNormalGame);
  }
  if (ItemPressed(screen, ItemX, 128, ItemWidth, GameText("ステージセレクトです。"))) {
    EnterThemeSelect(screen, ModeStageSelect);
  }
  if (ItemPressed(screen, ItemX, 144, ItemWidth, GameText("今までの記録を表示します。"))) {
    screen.Scene.SceneTimer = 0;
    EnterThemeSelect(screen, ModeRecord);
  }
  if (ItemPressed(screen, ItemX, 160, ItemWidth, GameText("たびわるの設定を変更します。"))) {
    OpenOptionsFromTitle(screen);
  }
  if (ItemPressed(screen, ItemX, 176, ItemWidth, GameText("たびわるを終了します。"))) QuitGame(screen);
  if (TakeBackRequest(screen)) QuitGame(screen);
  EndMenuFrame(screen);
}

}  // namespace tabi
