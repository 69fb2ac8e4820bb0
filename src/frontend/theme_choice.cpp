// Loading the chosen theme's records and stages, and the stage on show.
#include "frontend/theme_choice.h"

#include <exception>
#include <iostream>

#include "render/backwall.h"

namespace tabi {

void LoadThemeRecords(TScreen& screen) {
  screen.RecordFiles.Load(screen.Dirs.UserData, CurrentThemeFile(screen), screen.Session.Reverse, screen.RecordBook,
                          screen.WritesFiles);
}

void LoadCurrentTheme(TScreen& screen) {
  const std::string file = CurrentThemeFile(screen);
  if (file.empty()) return;
  try {
    LoadTheme(CurrentThemeDir(screen), file, screen.Theme);
  } catch (const std::exception& e) {
    std::cerr << "tabiwaru: " << file << ": " << e.what() << "\n";
  }
}

std::int32_t LastThemeIndex(const TScreen& screen) { return screen.Catalogue.LastIndex(); }

void StartGameMusic(TScreen& screen) {
  PlayGameMusic(screen.Music, screen.Settings, screen.Platform.Music(), screen.Cosmetic, CurrentThemeDir(screen),
                CurrentThemeFile(screen), screen.Session.Stage);
}

void ChooseStageBackwall(TScreen& screen) {
  ChooseBackwall(screen.Graphics, screen.Settings, screen.Session,
                 TBackwallSource{CurrentThemeDir(screen), CurrentThemeFile(screen), screen.Startup.BackColorPixel},
                 screen.Cosmetic);
}

void ShowSelectedStage(TScreen& screen) {
  SetUpStage(screen);
  ChooseStageBackwall(screen);
  screen.Events.SendEventScript(EventExplain);
}

void StepTheme(TScreen& screen, std::int32_t step) {
  const std::int32_t last = LastThemeIndex(screen);
  if (last < 0) return;
  auto& theme = screen.Session.Theme;
  theme += step;
  if (theme < 0) theme = last;
  if (theme > last) theme = 0;
}

}  // namespace tabi
