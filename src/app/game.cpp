// The screens' view of the program's state, and the shared services on it.
#include "app/game.h"

namespace tabi {

TScreen MakeScreen(TGame& game) {
  const bool band = game.FailureNotices.FramesLeft > 0 || !game.FailureNotices.Waiting.empty();
  return TScreen{game.Platform,
                 game.Device(),
                 game.Dirs,
                 game.Settings,
                 game.Startup,
                 game.SceneState,
                 game.Input,
                 game.Graphics,
                 game.Playfield,
                 game.Session,
                 game.Random,
                 game.Cosmetic,
                 game.Sound,
                 game.Music,
                 game.Theme,
                 game.ThemeCatalogue,
                 game.StageComments,
                 game.RecordBook,
                 game.RunInputs,
                 *game.EventSink,
                 game.RoundLimitBalls,
                 game.SettingsFileWritable,
                 game.Editor.get(),
                 band,
                 &game.ReplayToWatch};
}

void SeedGenerators(TGame& game, std::uint64_t seed) {
  game.Random.Seed(seed);
  // This uses up one draw of Random, so it belongs to the sequence a demo's seed must reproduce.
  game.Cosmetic.Seed(game.Random.Next());
}

void SetUpStage(TGame& game) {
  TScreen screen = MakeScreen(game);
  // The TScreen argument selects the other overload; passing game here would recurse without end.
  SetUpStage(screen);
}

std::string CurrentThemeFile(TGame& game) {
  TScreen screen = MakeScreen(game);
  return CurrentThemeFile(screen);
}

std::string CurrentThemeDir(TGame& game) {
  TScreen screen = MakeScreen(game);
  return CurrentThemeDir(screen);
}

void PlaySe(TGame& game, TSound sound, std::int32_t x) {
  TScreen screen = MakeScreen(game);
  PlaySe(screen, sound, x);
}

}  // namespace tabi
