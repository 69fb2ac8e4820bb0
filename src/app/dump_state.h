// The state dump: scene, session, balls, bar, items and a hash of the grid as
// JSON, so that a replayed demo can be compared with a recorded one.
#pragma once

#include <cstdint>
#include <string>

#include "app/game.h"

namespace tabi {

// FNV-1a over every field of the cells of the frame and the area.
std::uint64_t HashCells(const TCellGrid& cells);
std::string DumpState(const TGame& game);

}  // namespace tabi
