// The sound component: eight channels that each play one wave.
#pragma once

#include <cstdint>
#include <string>

namespace tabi::platform {

constexpr std::int32_t MixerChannels = 8;  // channels 0..7
constexpr std::int32_t MixerWaves = 16;    // wave slots 0..15

// Every call is harmless when the mixer is inactive or given a channel or wave
// number out of range: it then does nothing (ChannelBusy answers false).
class TMixer {
 public:
  virtual ~TMixer() = default;
  // False when no sound device was found: every operation then does nothing.
  virtual bool Active() const = 0;
  // Loads wave number index from a RIFF WAVE file. False with a message in
  // error when the file is missing or not a valid wave. Inactive: loads
  // nothing and answers true.
  virtual bool LoadWave(std::int32_t index, const std::string& path, std::string& error) = 0;
  // Device rate and sample size from Settings.SEFormat (0 or any other value
  // the device's default; 1..6 as the options screen lists them), stereo.
  // Meant for start-up: it reopens the device, stopping whatever plays; the
  // loaded waves stay usable.
  virtual void SetSoundFormat(std::int32_t seFormat) = 0;
  virtual void StopChannel(std::int32_t channel) = 0;
  // The channel plays that wave from now on (it does not start it).
  virtual void AssignWave(std::int32_t channel, std::int32_t wave) = 0;
  // -10000 (left) .. 10000 (right): the far side attenuated by that many
  // hundredths of dB. Values outside are held at the ends.
  virtual void SetChannelPan(std::int32_t channel, std::int32_t pan) = 0;
  // Hundredths of dB, 0 full, negative quieter (held to -10000..0).
  virtual void SetChannelVolume(std::int32_t channel, std::int32_t volume) = 0;
  // Plays the channel's wave once from the start, with its pan and volume.
  virtual void RestartChannel(std::int32_t channel) = 0;
  // Whether the channel is playing; a channel that holds no wave is not busy.
  virtual bool ChannelBusy(std::int32_t channel) = 0;
};

}  // namespace tabi::platform
