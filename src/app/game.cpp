// The small services every screen shares: sounds and the current stage.
#include "app/game.h"

namespace tabi {

void PlaySe(TGame& game, TSound sound, std::int32_t x) {
  PlaySound(game.Sound, game.Settings, game.Platform.Mixer(), sound, x);
}

void SetUpStage(TGame& game) {
  StageSetup(game.Playfield, game.Session, StageLayoutOf(game.Theme, game.Session.Stage));
}

const TThemeInfo* CurrentThemeEntry(const TGame& game) {
  const auto& entries = game.ThemeCatalogue.Entries;
  const std::int32_t i = game.Session.Theme;
  return i >= 0 && i < static_cast<std::int32_t>(entries.size()) ? &entries[i] : nullptr;
}

std::string CurrentThemeFile(const TGame& game) {
  const TThemeInfo* entry = CurrentThemeEntry(game);
  return entry ? entry->FileName : std::string();
}

}  // namespace tabi
