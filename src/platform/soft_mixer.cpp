// The eight channels summed in floating point under a look-ahead limiter.
#include "platform/soft_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tabi::platform {
namespace {

// Below full scale, so that sounds played together never clip.
constexpr float Ceiling = 0.891f;  // -1 dB
constexpr double ReleaseSeconds = 0.08;
constexpr int LookAheadPerSecond = 500;  // 2 ms

// Hundredths of dB as a factor: 10^(dB/20).
double Attenuation(std::int32_t centiBel) { return std::pow(10.0, static_cast<double>(centiBel) / 2000.0); }

// Sample side of a stereo frame as -1..1.
float Sample(const std::uint8_t* frame, int side, bool u8) {
  if (u8) return (static_cast<float>(frame[side]) - 128) / 128;
  std::int16_t s;
  std::memcpy(&s, frame + 2 * side, sizeof s);
  return static_cast<float>(s) / 32768;
}

void Store(std::uint8_t* frame, int side, float value, bool u8) {
  if (u8) {
    frame[side] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(value * 128) + 128, 0.0f, 255.0f));
    return;
  }
  const auto s = static_cast<std::int16_t>(std::clamp(std::nearbyint(value * 32768), -32768.0f, 32767.0f));
  std::memcpy(frame + 2 * side, &s, sizeof s);
}

}  // namespace

TSoundFormat SoundFormatOf(std::int32_t seFormat) {
  static constexpr TSoundFormat Formats[6] = {{11025, true},  {22050, true},  {44100, true},
                                              {11025, false}, {22050, false}, {44100, false}};
  if (seFormat < 1 || seFormat > 6) return TSoundFormat{};
  return Formats[seFormat - 1];
}

void TSoftMixer::StopChannel(std::int32_t channel) {
  if (!ValidChannel(channel)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_[static_cast<std::size_t>(channel)].Samples = {};
}

void TSoftMixer::AssignWave(std::int32_t channel, std::int32_t wave) {
  if (!ValidChannel(channel)) return;
  channels_[static_cast<std::size_t>(channel)].Wave = (wave >= 0 && wave < MixerWaves) ? wave : -1;
}

void TSoftMixer::SetChannelPan(std::int32_t channel, std::int32_t pan) {
  if (ValidChannel(channel)) channels_[static_cast<std::size_t>(channel)].Pan = std::clamp(pan, -10000, 10000);
}

void TSoftMixer::SetChannelVolume(std::int32_t channel, std::int32_t volume) {
  if (ValidChannel(channel)) channels_[static_cast<std::size_t>(channel)].Volume = std::clamp(volume, -10000, 0);
}

void TSoftMixer::RestartChannel(std::int32_t channel) {
  if (!ValidChannel(channel)) return;
  const TChannel& c = channels_[static_cast<std::size_t>(channel)];
  const TSamples samples = c.Wave >= 0 ? SamplesOf(c.Wave) : TSamples{};
  if (samples.Data == nullptr) return;
  // The pan turns the far side down by its hundredths of dB.
  const auto level = static_cast<float>(Attenuation(c.Volume));
  const auto far = static_cast<float>(Attenuation(-std::abs(c.Pan)));
  std::lock_guard<std::mutex> lock(mutex_);
  voices_[static_cast<std::size_t>(channel)] =
      TVoice{samples, 0, c.Pan > 0 ? level * far : level, c.Pan < 0 ? level * far : level};
}

bool TSoftMixer::ChannelBusy(std::int32_t channel) {
  if (!ValidChannel(channel) || channels_[static_cast<std::size_t>(channel)].Wave < 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_[static_cast<std::size_t>(channel)].Samples.Data != nullptr;
}

void TSoftMixer::StartMixing(std::int32_t rate, bool unsigned8) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_ = {};
  unsigned8_ = unsigned8;
  gain_ = 1;
  release_ = static_cast<float>(1 - std::exp(-1 / (ReleaseSeconds * rate)));
  delay_.assign(static_cast<std::size_t>(std::max(1, rate / LookAheadPerSecond)), {0, 0, 1});
  ramp_.resize(delay_.size());
  for (std::size_t k = 0; k < ramp_.size(); ++k) ramp_[k] = static_cast<float>(k) / static_cast<float>(ramp_.size());
  next_ = 0;
  loud_ = 0;
}

void TSoftMixer::SilenceAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_ = {};
}

void TSoftMixer::Silence(const std::uint8_t* samples) {
  if (samples == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (TVoice& v : voices_)
    if (v.Samples.Data == samples) v.Samples = {};
}

void TSoftMixer::Mix(std::uint8_t* stream, std::int32_t len, float under) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (delay_.empty()) return;
  const bool u8 = unsigned8_;
  const std::int32_t frameBytes = u8 ? 2 : 4;
  const std::int32_t frames = len / frameBytes;
  for (std::int32_t i = 0; i < frames; ++i) {
    std::uint8_t* out = stream + i * frameBytes;
    float left = under * Sample(out, 0, u8), right = under * Sample(out, 1, u8);
    for (TVoice& v : voices_) {
      if (v.Samples.Data == nullptr) continue;
      // Free as soon as its last frame is out.
      if (v.Position + static_cast<std::uint32_t>(frameBytes) > v.Samples.Bytes) {
        v.Samples = {};
        continue;
      }
      const std::uint8_t* in = v.Samples.Data + v.Position;
      left += v.Left * Sample(in, 0, u8);
      right += v.Right * Sample(in, 1, u8);
      v.Position += static_cast<std::uint32_t>(frameBytes);
    }
    Limit(left, right);
    Store(out, 0, left, u8);
    Store(out, 1, right, u8);
  }
}

// Look-ahead limiter: a frame comes out LookAhead frames after it went in,
// and the gain has by then come down, in a straight line, to what keeps
// every frame under the ceiling; then it lets go over ReleaseSeconds.
void TSoftMixer::Limit(float& left, float& right) {
  const std::size_t n = delay_.size();
  const float peak = std::max(std::abs(left), std::abs(right));
  const float need = peak > Ceiling ? Ceiling / peak : 1.0f;
  loud_ += (need < 1 ? 1 : 0) - (delay_[next_][2] < 1 ? 1 : 0);
  delay_[next_] = {left, right, need};
  next_ = next_ + 1 == n ? 0 : next_ + 1;
  // delay_[next_] is now the oldest frame: the one that goes out.
  gain_ += (1 - gain_) * release_;
  // Most of the time nothing in the look-ahead is too loud: the gain only lets go.
  if (loud_ > 0) {
    const auto lower = [&](std::size_t from, std::size_t to, std::size_t k) {
      for (std::size_t i = from; i < to; ++i, ++k) {
        const float frameNeed = delay_[i][2];
        if (frameNeed < 1) gain_ = std::min(gain_, frameNeed + (1 - frameNeed) * ramp_[k]);
      }
    };
    lower(next_, n, 0);
    lower(0, next_, n - next_);
  }
  left = delay_[next_][0] * gain_;
  right = delay_[next_][1] * gain_;
}

}  // namespace tabi::platform
