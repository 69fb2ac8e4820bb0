// Transitional names for the sound effects; the wave names in
// audio/sound_effects.h are the ones to use.
#pragma once

#include "audio/sound_effects.h"

namespace tabi {

using TSoundId = TSound;
constexpr TSound SoundChoice = SoundChoicev;
constexpr TSound SoundEnter = SoundEnterv;
constexpr TSound SoundBack = SoundBackv;
constexpr TSound SoundPause = SoundPausev;
constexpr TSound SoundBreak = SoundBreak2v;
constexpr TSound SoundBounce = SoundHansyav;
constexpr TSound SoundBuzz = SoundBubuuv;
constexpr TSound SoundUseItem = SoundUseitemv;
constexpr TSound SoundGetItem = SoundGetitemv;
constexpr TSound SoundStageClear = SoundStclearv;
constexpr TSound SoundRedBall = SoundRedball2v;
constexpr TSound SoundBeam = SoundBeamv2;
constexpr TSound SoundMiss = SoundMiss2v;
constexpr TSound SoundGetToken = SoundGet1up;
constexpr TSound SoundOneUp = Sound1up;

}  // namespace tabi
