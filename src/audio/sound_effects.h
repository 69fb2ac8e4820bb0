// The fifteen sound effects and the channel rules that play them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/settings.h"
#include "game/sounds.h"
#include "platform/mixer.h"

namespace tabi {

struct TSoundState {
  std::int32_t NextChannel = 0;  // the channel the next sound takes with Priority on
};

// Loads the fifteen waves from appDir + "data/" (appDir ends in "/"). False
// with the mixer's message in error at the first bad file. The caller then
// applies mixer.SetSoundFormat(Settings.SEFormat).
bool LoadSounds(platform::TMixer& mixer, const std::string& appDir, std::string& error);

// Settings.Channel brought into the mixer's 1..8.
std::int32_t ChannelsInUse(const TSettings& settings);

// Plays one sound at horizontal picture position x (0..319, 160 the middle)
// by the settings' channel, volume and pan rules.
void PlaySound(TSoundState& state, const TSettings& settings, platform::TMixer& mixer, TSound sound, std::int32_t x);

}  // namespace tabi
