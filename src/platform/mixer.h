// The sound component: eight channels that each play one wave.
#pragma once

#include <cstdint>
#include <string>

namespace tabi::platform {

class TMixer {
 public:
  virtual ~TMixer() = default;
  // False when no sound device was found: every operation then does nothing.
  virtual bool Active() const = 0;
  // Loads wave number index from a RIFF WAVE file. False with a message in
  // error when the file is not a valid wave.
  virtual bool LoadWave(std::int32_t index, const std::string& path, std::string& error) = 0;
  // Device rate and sample size from Settings.SEFormat (0 default, 1..6).
  virtual void SetSoundFormat(std::int32_t seFormat) = 0;
  virtual void StopChannel(std::int32_t channel) = 0;
  virtual void AssignWave(std::int32_t channel, std::int32_t wave) = 0;
  // -10000..10000: the far side attenuated by that many hundredths of dB.
  virtual void SetChannelPan(std::int32_t channel, std::int32_t pan) = 0;
  // Hundredths of dB, 0 full, negative quieter.
  virtual void SetChannelVolume(std::int32_t channel, std::int32_t volume) = 0;
  // Plays the channel's wave once from the start.
  virtual void RestartChannel(std::int32_t channel) = 0;
  virtual bool ChannelBusy(std::int32_t channel) = 0;
};

}  // namespace tabi::platform
