// The game's own eight-channel float mixer, shared by the backends that own
// a sound device: every channel plays one wave in the device's format; the
// channels are summed in floating point over what the stream already holds
// (the music) and held under a look-ahead limiter, so they never clip.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/mixer.h"

namespace tabi::platform {

// A sound device's format, always stereo.
struct TSoundFormat {
  std::int32_t Rate = 44100;
  bool Unsigned8 = false;  // else signed 16-bit
  bool operator==(const TSoundFormat&) const = default;
};

// Settings.SEFormat: 1, 2, 3 are 11025, 22050, 44100 Hz of 8 bits; 4, 5, 6
// the same of 16 bits; 0 or any other value the default, 44100 Hz of 16 bits.
TSoundFormat SoundFormatOf(std::int32_t seFormat);

class TSoftMixer : public TMixer {
 public:
  void StopChannel(std::int32_t channel) override;
  void AssignWave(std::int32_t channel, std::int32_t wave) override;
  void SetChannelPan(std::int32_t channel, std::int32_t pan) override;
  void SetChannelVolume(std::int32_t channel, std::int32_t volume) override;
  void RestartChannel(std::int32_t channel) override;
  bool ChannelBusy(std::int32_t channel) override;

 protected:
  // A wave's samples in the device's format: stereo frames of unsigned 8-bit
  // or signed 16-bit (native order) samples.
  struct TSamples {
    const std::uint8_t* Data = nullptr;
    std::uint32_t Bytes = 0;
  };
  // The samples of a loaded wave; empty when that slot holds none.
  virtual TSamples SamplesOf(std::int32_t wave) const = 0;

  // The device opened with this format: every channel silent, the limiter at rest.
  void StartMixing(std::int32_t rate, bool unsigned8);
  // Every channel silent (before the waves' samples go away).
  void SilenceAll();
  // Channels playing these samples stop (the wave is about to be freed).
  void Silence(const std::uint8_t* samples);
  // Audio thread: what stream holds turned down to under, the channels added,
  // the sum limited. len in bytes, whole frames.
  void Mix(std::uint8_t* stream, std::int32_t len, float under);

 private:
  struct TChannel {
    std::int32_t Wave = -1;
    std::int32_t Pan = 0;
    std::int32_t Volume = 0;
  };
  // A channel as the audio thread plays it: the samples, how far it got, the gain of each side.
  struct TVoice {
    TSamples Samples;  // Data null: silent
    std::uint32_t Position = 0;
    float Left = 1, Right = 1;
  };
  bool ValidChannel(std::int32_t channel) const { return Active() && channel >= 0 && channel < MixerChannels; }
  void Limit(float& left, float& right);

  std::array<TChannel, MixerChannels> channels_{};
  // Shared with the audio thread.
  std::mutex mutex_;
  std::array<TVoice, MixerChannels> voices_{};
  bool unsigned8_ = false;
  float gain_ = 1;
  float release_ = 0;
  std::vector<std::array<float, 3>> delay_;  // left, right, the gain that frame needs
  std::size_t next_ = 0;
  std::vector<float> ramp_;  // k / the look-ahead's length
  std::int32_t loud_ = 0;    // frames in the look-ahead that need the gain down
};

}  // namespace tabi::platform
