// SceneThemeSelect: the catalogue ten themes a page; a chosen theme leads by
// the mode to its records, a Normal Game or the stage select.
#include <cstdio>

#include "content/settings_file.h"
#include "frontend/game_start.h"
#include "frontend/menu.h"
#include "frontend/menus.h"
#include "frontend/screens.h"
#include "frontend/theme_choice.h"
#include "render/primitives.h"

namespace tabi {

namespace {

// Lists the catalogue by pages and sends the chosen theme where Session.Mode says. The page in
// Scene.ThemePage and the line on it together make the catalogue index, and drawing, the shown
// test and choosing all work it out the same way. ChooseTheme stores that index and loads the
// records before it changes the scene or starts a game. The frame function tells theme lines from
// the other items by their position in the menu table.
const char* ModeText(std::uint8_t mode) {
  switch (mode) {
    case ModeRecord: return "[Record]";
    case ModeNormalGame: return "[Normal Game]";
    case ModeStageSelect: return "[Stage Select]";
    default: return "";
  }
}

// Dividing the last index, not the count, keeps a full page from adding an empty one: 10 themes
// give 9 / 10 = 0, 11 give 10 / 10 = 1. A last index of -1 also gives 0, so an empty catalogue
// still has one page.
std::int32_t LastPage(const TScreen& screen) { return LastThemeIndex(screen) / ThemesPerPage; }

}  // namespace

std::string ThemeLine(const TThemeInfo& entry) {
  char line[128];
  // The widths only pad: a title longer than 16 bytes is printed whole and pushes the rest to the
  // right. The line as a whole is cut at 127 bytes.
  std::snprintf(line, sizeof line, "%-16s/%2d %-16s", entry.Title.c_str(), entry.LastStage + 1, entry.Author.c_str());
  return line;
}

namespace {

void DrawThemeSelect(TScreen& screen) {
  auto& g = screen.Graphics;
  // Five 8-pixel pieces cover x 0 to 40, and the 76-pixel piece after them carries the line on to
  // 116.
  for (std::int32_t x = 0; x <= 32; x += 8) DrawSprite(g, g.FontSheet, x, 12, TRect{8, 124, 16, 128});
  DrawSprite(g, g.FontSheet, 40, 12, TRect{8, 124, 84, 128});
  PutText(g, "Select Theme", 1, 1);
  PutText(g, ModeText(screen.Session.Mode), 15, 1);
  const std::int32_t page = screen.Scene.ThemePage;
  PutTextRight(g, std::to_string(page + 1) + "/" + std::to_string(LastPage(screen) + 1), 39, 1);
  if (screen.Session.Reverse) PutText(g, "[Reverse Stage]", 2, 3);
  DrawWindow(g, screen.Settings, 1, 4, 39, 27);
  PutText(g, "[Theme/Included]", 2, 5);
  PutText(g, "[Author]", 22, 5);
  const auto& entries = screen.Catalogue.Entries;
  for (std::int32_t i = 0; i < ThemesPerPage; ++i) {
    const std::int32_t index = ThemesPerPage * page + i;
    // The last page may be short: with 24 themes, page 2 draws indexes 20 to 23 and stops.
    if (index < 0 || index > LastThemeIndex(screen)) break;
    PutText(g, ThemeLine(entries[index]), 2, 7 + 2 * i);
  }
}

void OpenStageSelect(TScreen& screen) {
  EnterScene(screen, SceneStageSelect);
  screen.Scene.SceneTimer = 0;
  // The stage is reset and the theme loaded before ShowSelectedStage, which sets up the playfield
  // from both.
  screen.Session.Stage = 0;
  LoadCurrentTheme(screen);
  ShowSelectedStage(screen);
}

void ChooseTheme(TScreen& screen, std::int32_t line) {
  screen.Session.Theme = ThemesPerPage * screen.Scene.ThemePage + line;
  PlayMenuSound(screen, SoundChoicev);
  LoadThemeRecords(screen);
  switch (screen.Session.Mode) {
    case ModeRecord: EnterScene(screen, SceneRecords); break;
    case ModeNormalGame:
      StartGame(screen, {.Mode = ModeNormalGame, .Theme = {.Index = screen.Session.Theme}, .Stage = 0});
      break;
    case ModeStageSelect: OpenStageSelect(screen); break;
    default: break;
  }
}

void BackToTitle(TScreen& screen, std::int32_t = 0) {
  PlayMenuSound(screen, SoundBackv);
  EnterScene(screen, SceneTitle);
}

void StepPage(TScreen& screen, std::int32_t step) {
  PlayMenuSound(screen, SoundChoicev);
  auto& page = screen.Scene.ThemePage;
  page = WrapStep(page, 1, 0, LastPage(screen), step > 0);
}

void ToggleReverse(TScreen& screen, std::int32_t) {
  PlayMenuSound(screen, SoundChoicev);
  // Nothing is reloaded here: the records are read once a theme is chosen, and by then the flag is
  // settled.
  screen.Session.Reverse = !screen.Session.Reverse;
}

bool LineShown(const TScreen& screen, std::int32_t line) {
  return ThemesPerPage * screen.Scene.ThemePage + line <= LastThemeIndex(screen);
}

bool ReverseShown(const TScreen& screen, std::int32_t) { return screen.Settings.Check == CheckOpensReverse; }

// A theme's line: what stands there is the catalogue's; choosing one ends the frame.
constexpr TMenuItem Line(std::int32_t i) {
  return {2, 7 + 2 * i, 36, nullptr, {}, ChooseTheme, i, {}, LineShown, true};
}

constexpr TMenuItem ThemeSelectItems[] = {
    Line(0),
    Line(1),
    Line(2),
    Line(3),
    Line(4),
    Line(5),
    Line(6),
    Line(7),
    Line(8),
    Line(9),
    {2, 28, 5, "}Back", {"タイトルに戻る。", "Back to title."}, BackToTitle},
    {9, 28, 5, "}Prev", {"前のページへ戻る", "Previous page"}, StepPage, -1},
    {16, 28, 5, "}Next", {"次のページへ進む", "Next page"}, StepPage, +1},
    {23, 28, 8, "|Reverse", {"リバースステージ", "Reverse stages"}, ToggleReverse, 0, {}, ReverseShown},
};
// The frame function takes any pressed index below ThemesPerPage for a theme, so the table needs
// exactly that many lines, placed before the four other items.
static_assert(std::size(ThemeSelectItems) == ThemesPerPage + 4);

constexpr std::int32_t ThemeBackItem = ThemesPerPage;

}  // namespace

TMenu ThemeSelectMenu() { return ThemeSelectItems; }

void SceneThemeSelectFrame(TScreen& screen) {
  BeginMenuFrame(screen);
  DrawThemeSelect(screen);
  const TMenuResult menu = RunMenu(screen, ThemeSelectMenu());
  // A chosen theme skips the rest of this frame, the pointer too.
  if (menu.Pressed >= 0 && menu.Pressed < ThemesPerPage) return;
  // TakeBackRequest stands first so that it is called even when Back was pressed; the second test
  // then keeps BackToTitle from running twice in one frame.
  if (TakeBackRequest(screen) && menu.Pressed != ThemeBackItem) BackToTitle(screen);
  EndMenuFrame(screen);
}

}  // namespace tabi
