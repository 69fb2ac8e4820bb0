// PlaySe: the game's sounds through the channel rules.
#include "app/game.h"

namespace tabi {

void PlaySe(TGame& game, TSoundId sound, std::int32_t x) {
  PlaySound(game.Sound, game.Settings, game.Platform.Mixer(), sound, x);
}

}  // namespace tabi
