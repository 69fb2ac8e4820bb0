// PlaySe: until the sound rules land, sounds are silent.
#include "app/game.h"

namespace tabi {
void PlaySe(TGame&, TSoundId, std::int32_t) {}
}  // namespace tabi
