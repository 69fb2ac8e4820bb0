// Sound effects: loading the waves and choosing a channel for each sound.
#include "audio/sound_effects.h"

#include <algorithm>

#include "content/data_files.h"
#include "content/settings_file.h"

namespace tabi {

static_assert(WaveFiles.size() == SoundCount);

bool LoadSounds(platform::TMixer& mixer, const std::string& appDir, std::string& error) {
  for (std::int32_t i = 0; i < SoundCount; ++i)
    if (!mixer.LoadWave(i, appDir + "data/" + WaveFiles[static_cast<std::size_t>(i)], error)) return false;
  return true;
}

std::int32_t ChannelsInUse(const TSettings& settings) {
  static_assert(platform::MixerChannels == 8, "ClampedChannel holds Channel to the mixer's eight");
  return ClampedChannel(settings);
}

namespace {

// With Priority on: channels in turn, cutting off what still plays there.
std::int32_t ChannelInTurn(TSoundState& state, std::int32_t channels) {
  if (state.NextChannel < 0 || state.NextChannel >= channels) state.NextChannel = 0;
  const std::int32_t channel = state.NextChannel;
  state.NextChannel += 1;
  if (state.NextChannel >= channels) state.NextChannel = 0;
  return channel;
}

// With Priority off: the lowest idle channel, or -1 when all are busy.
std::int32_t IdleChannel(platform::TMixer& mixer, std::int32_t channels) {
  for (std::int32_t c = 0; c < channels; ++c)
    if (!mixer.ChannelBusy(c)) return c;
  return -1;
}

// A hand-edited Pan or Volume must not overflow: the mixer's range holds anyway.
std::int32_t Pan(const TSettings& settings, std::int32_t x) {
  const std::int64_t pan = (std::int64_t{x} - 160) * settings.Pan * 2;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(pan, -10000, 10000));
}

std::int32_t Volume(const TSettings& settings) {
  const std::int64_t volume = std::int64_t{settings.Volume} * 500 - 2500;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(volume, -10000, 0));
}

}  // namespace

void PlaySound(TSoundState& state, const TSettings& settings, platform::TMixer& mixer, TSound sound, std::int32_t x) {
  if (!settings.EnableSE) return;
  const std::int32_t channels = ChannelsInUse(settings);
  const std::int32_t channel = settings.Priority ? ChannelInTurn(state, channels) : IdleChannel(mixer, channels);
  if (channel < 0) return;
  mixer.StopChannel(channel);
  mixer.AssignWave(channel, sound);
  mixer.SetChannelPan(channel, Pan(settings, x));
  mixer.SetChannelVolume(channel, Volume(settings));
  mixer.RestartChannel(channel);
}

}  // namespace tabi
