// The fifteen sound effects, in the order of their wave files.
#pragma once

#include <cstdint>

namespace tabi {

enum TSoundId : std::int32_t {
  SoundChoice = 0,   // choicev.wav
  SoundEnter,        // enterv.wav
  SoundBack,         // backv.wav
  SoundPause,        // pausev.wav
  SoundBreak,        // break2v.wav
  SoundBounce,       // hansyav.wav
  SoundBuzz,         // bubuuv.wav
  SoundUseItem,      // useitemv.wav
  SoundGetItem,      // getitemv.wav
  SoundStageClear,   // stclearv.wav
  SoundRedBall,      // redball2v.wav
  SoundBeam,         // beamv2.wav
  SoundMiss,         // miss2v.wav
  SoundGetToken,     // get1up.wav
  SoundOneUp,        // 1up.wav
  SoundCount
};

}  // namespace tabi
