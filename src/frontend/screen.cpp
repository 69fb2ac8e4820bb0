// The small services every screen shares: sounds, the current theme and stage.
#include "frontend/screen.h"

#include "game/setup.h"
#include "render/backwall.h"

namespace tabi {

// Turns the session's theme index and stage into what the screen shows and plays.
// CurrentThemeEntry does the one lookup in the catalogue; the file name and directory come from
// it, and PickPresentation hands both on to the music and backwall pickers.
void PlaySe(TScreen& screen, TSound sound, std::int32_t x) {
  PlaySound(screen.Sound, screen.Settings, screen.Platform.Mixer(), sound, x);
}

void SetUpStage(TScreen& screen) {
  StageSetup(screen.Playfield, screen.Session, StageLayoutOf(screen.Theme, screen.Session.Stage));
}

const TThemeInfo* CurrentThemeEntry(const TScreen& screen) {
  const auto& entries = screen.Catalogue.Entries;
  const std::int32_t i = screen.Session.Theme;
  // A negative index, one past the end or an empty catalogue gives null. The pointer is into
  // Entries, so it must not be kept across a change to that vector.
  return i >= 0 && i < static_cast<std::int32_t>(entries.size()) ? &entries[i] : nullptr;
}

std::string CurrentThemeFile(const TScreen& screen) {
  const TThemeInfo* entry = CurrentThemeEntry(screen);
  return entry ? entry->FileName : std::string();
}

std::string CurrentThemeDir(const TScreen& screen) {
  const TThemeInfo* entry = CurrentThemeEntry(screen);
  return entry ? entry->Dir : screen.Dirs.Game;
}

void PickPresentation(TScreen& screen, TPresentation what) {
  const std::string file = CurrentThemeFile(screen);
  const std::string dir = CurrentThemeDir(screen);
  // The bits are tested separately, so PresentBoth (3) runs both picks.
  if (what & PresentMusic)
    PlayGameMusic(screen.Music, screen.Settings, screen.Platform.Music(), screen.Cosmetic, dir, file,
                  screen.Session.Stage);
  if (what & PresentBackwall)
    ChooseBackwall(screen.Graphics, screen.Settings, screen.Session,
                   TBackwallSource{dir, file, screen.Startup.BackColorPixel}, screen.Cosmetic);
}

}  // namespace tabi
