// The fifteen sounds the game plays, by their wave numbers; audio/ maps them
// to the files in data/.
#pragma once

#include <cstdint>

namespace tabi {

// Wave numbers, named after their files.
enum TSound : std::int32_t {
  SoundChoicev,    // a menu item steps or moves
  SoundEnterv,     // a menu decision
  SoundBackv,      // going back in the menus
  SoundPausev,     // the game pauses
  SoundBreak2v,    // a block is destroyed
  SoundHansyav,    // the ball bounces or is launched
  SoundBubuuv,     // an item used with an empty stock
  SoundUseitemv,   // an item is used
  SoundGetitemv,   // an item is added to the stock
  SoundStclearv,   // a stage is cleared
  SoundRedball2v,  // a block destroyed with hits to spare
  SoundBeamv2,     // the beam is fired
  SoundMiss2v,     // the ball is lost
  SoundGet1up,     // a falling token is caught
  Sound1up,        // an extra life
  SoundCount
};

}  // namespace tabi
