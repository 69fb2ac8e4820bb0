// Ball–block collisions: the rounds of search, face walk and placement that
// keep a ball out of the cells (walls included) and hit what it touches.
#pragma once

#include "game/rules.h"

namespace tabi {

// Resolves ball i against the grid after this frame's motion. Returns true when
// the ball needed a 100th round: its resolution then ended for this frame
// without turning the ball, and the game goes on.
bool ResolveBallCollisions(TRuleContext& ctx, std::int32_t ballIndex);

}  // namespace tabi
