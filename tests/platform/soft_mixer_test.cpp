// The game's own mixer without a device: pan and volume as hundredths of dB,
// sounds summed without clipping, a channel busy only while it plays.
#include "platform/soft_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace tabi::platform {
namespace {

// A mixer whose waves are given as 16-bit stereo samples.
class TTestMixer final : public TSoftMixer {
 public:
  TTestMixer() { StartMixing(44100, false); }
  bool Active() const override { return true; }
  bool LoadWave(std::int32_t, const std::string&, std::string&) override { return true; }
  void SetSoundFormat(std::int32_t) override {}
  void SetWave(std::int32_t index, std::vector<std::int16_t> samples) {
    waves_[static_cast<std::size_t>(index)] = std::move(samples);
  }
  // frames of the mix, as -1..1 (left, right, left, ...).
  std::vector<float> Run(std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 0);
    Mix(reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::int32_t>(out.size() * 2), 0);
    std::vector<float> f;
    for (const std::int16_t s : out) f.push_back(static_cast<float>(s) / 32768);
    return f;
  }
  void Play(std::int32_t channel, std::int32_t wave, std::int32_t pan, std::int32_t volume) {
    StopChannel(channel);
    AssignWave(channel, wave);
    SetChannelPan(channel, pan);
    SetChannelVolume(channel, volume);
    RestartChannel(channel);
  }

 protected:
  TSamples SamplesOf(std::int32_t wave) const override {
    const auto& s = waves_[static_cast<std::size_t>(wave)];
    return s.empty()
               ? TSamples{}
               : TSamples{reinterpret_cast<const std::uint8_t*>(s.data()), static_cast<std::uint32_t>(s.size() * 2)};
  }

 private:
  std::array<std::vector<std::int16_t>, MixerWaves> waves_;
};

// The level a frame settles at after the limiter's look-ahead.
float Settled(const std::vector<float>& mix, std::size_t side) { return mix[mix.size() - 2 + side]; }

TEST(SoftMixer, PanAndVolumeTurnTheSidesDownByTheirHundredthsOfDecibels) {
  struct TCase {
    std::int32_t Pan, Volume;
    float Left, Right;
  };
  const TCase cases[] = {
      {0, 0, 0.25f, 0.25f},          {0, -2000, 0.025f, 0.025f},  // 20 dB quieter: a tenth
      {2000, 0, 0.025f, 0.25f},                                   // right: the left side 20 dB down
      {-600, -600, 0.125f, 0.0628f},                              // left, and 6 dB quieter as a whole
      {30000, 0, 0.000025f, 0.25f},                               // held at 10000
  };
  for (const TCase& c : cases) {
    TTestMixer mixer;
    mixer.SetWave(3, std::vector<std::int16_t>(4000, 8192));  // a quarter of full scale
    mixer.Play(0, 3, c.Pan, c.Volume);
    const std::vector<float> mix = mixer.Run(1000);
    EXPECT_NEAR(Settled(mix, 0), c.Left, 0.001f) << c.Pan << " " << c.Volume;
    EXPECT_NEAR(Settled(mix, 1), c.Right, 0.001f) << c.Pan << " " << c.Volume;
  }
}

TEST(SoftMixer, EightLoudSoundsTogetherStayUnderFullScale) {
  TTestMixer mixer;
  mixer.SetWave(0, std::vector<std::int16_t>(20000, 30000));
  for (std::int32_t c = 0; c < MixerChannels; ++c) mixer.Play(c, 0, 0, 0);
  const std::vector<float> mix = mixer.Run(8000);
  for (const float s : mix) ASSERT_LE(std::abs(s), 0.9f);
  EXPECT_GT(Settled(mix, 0), 0.85f);  // held at the ceiling, not silenced
}

// Clicks of one frame to a few hundred, with gaps around the look-ahead's
// length (88 frames at 44.1 kHz): each is caught however it lines up.
TEST(SoftMixer, LoudClicksBetweenQuietStayUnderFullScaleHoweverTheyLineUp) {
  for (const std::size_t loud : {1u, 2u, 87u, 88u, 89u, 300u}) {
    for (const std::size_t quiet : {1u, 44u, 87u, 88u, 89u, 176u}) {
      std::vector<std::int16_t> wave;
      for (std::int32_t burst = 0; burst < 6; ++burst) {
        wave.insert(wave.end(), loud * 2, 32000);
        wave.insert(wave.end(), quiet * 2, 1000);
      }
      TTestMixer mixer;
      mixer.SetWave(0, wave);
      mixer.Play(0, 0, 0, 0);
      mixer.Play(1, 0, 0, 0);
      const std::vector<float> mix = mixer.Run(wave.size() / 2 + 200);
      for (const float s : mix) ASSERT_LE(std::abs(s), 0.9f) << loud << " loud, " << quiet << " quiet";
    }
  }
}

TEST(SoftMixer, AChannelIsBusyWhileItPlaysAndFreeOnceItsSoundIsOut) {
  TTestMixer mixer;
  mixer.SetWave(1, std::vector<std::int16_t>(200, 1000));  // 100 frames
  EXPECT_FALSE(mixer.ChannelBusy(2));
  mixer.Play(2, 1, 0, 0);
  EXPECT_TRUE(mixer.ChannelBusy(2));
  mixer.Run(99);
  EXPECT_TRUE(mixer.ChannelBusy(2));
  mixer.Run(2);
  EXPECT_FALSE(mixer.ChannelBusy(2));
  // A wave slot with nothing loaded plays nothing; channels out of range are harmless.
  mixer.Play(4, 7, 0, 0);
  EXPECT_FALSE(mixer.ChannelBusy(4));
  mixer.Play(MixerChannels, 1, 0, 0);
  EXPECT_FALSE(mixer.ChannelBusy(MixerChannels));
  mixer.Play(-1, 1, 0, 0);
  EXPECT_FALSE(mixer.ChannelBusy(-1));
}

TEST(SoftMixer, StoppingAChannelSilencesItAtOnce) {
  TTestMixer mixer;
  mixer.SetWave(0, std::vector<std::int16_t>(20000, 8000));
  mixer.Play(5, 0, 0, 0);
  mixer.Run(10);
  mixer.StopChannel(5);
  EXPECT_FALSE(mixer.ChannelBusy(5));
  const std::vector<float> mix = mixer.Run(2000);
  EXPECT_EQ(Settled(mix, 0), 0.0f);
}

}  // namespace
}  // namespace tabi::platform
