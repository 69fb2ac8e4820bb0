// Sound channels on SDL_mixer: the device, eight channels, waves kept in memory.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi::platform {
namespace {

struct TFormat {
  int Rate;
  Uint16 Format;
};

constexpr TFormat DefaultFormat{MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS};

// Settings.SEFormat 1..6; anything else keeps the default.
TFormat FormatOf(std::int32_t seFormat) {
  static constexpr std::array<TFormat, 6> formats{{{11025, AUDIO_U8},
                                                   {22050, AUDIO_U8},
                                                   {44100, AUDIO_U8},
                                                   {11025, AUDIO_S16SYS},
                                                   {22050, AUDIO_S16SYS},
                                                   {44100, AUDIO_S16SYS}}};
  if (seFormat < 1 || seFormat > 6) return DefaultFormat;
  return formats[static_cast<std::size_t>(seFormat - 1)];
}

// About 23 ms of sound per mix at any rate: short enough for a click.
int ChunkSamples(int rate) {
  int samples = 256;
  while (samples * 44100 < 1024 * rate) samples *= 2;
  return samples;
}

// Hundredths of dB as a factor: 10^(dB/20).
double Attenuation(std::int32_t centiBel) { return std::pow(10.0, static_cast<double>(centiBel) / 2000.0); }

bool IsRiffWave(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
         std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE");
}

struct TWave {
  std::vector<std::uint8_t> Bytes;  // the file, kept to rebuild the chunk after a format change
  Mix_Chunk* Chunk = nullptr;
};

struct TChannel {
  std::int32_t Wave = -1;
  std::int32_t Pan = 0;
  std::int32_t Volume = 0;
};

class TSdlMixer final : public TMixer {
 public:
  TSdlMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    active_ = OpenDevice(DefaultFormat);
  }

  ~TSdlMixer() override {
    CloseDevice();
    if (!subsystem_) return;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Active() const override { return active_; }

  bool LoadWave(std::int32_t index, const std::string& path, std::string& error) override {
    if (!active_) return true;
    if (index < 0 || index >= MixerWaves) {
      error = "wave number out of range: " + path;
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open the wave file " + path;
      return false;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!IsRiffWave(bytes) || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
      error = "not a RIFF WAVE file: " + path;
      return false;
    }
    Mix_Chunk* chunk = ChunkOf(bytes);
    if (!chunk) {
      error = "damaged wave file " + path + " (" + SDL_GetError() + ")";
      return false;
    }
    TWave& wave = waves_[static_cast<std::size_t>(index)];
    FreeChunk(wave);
    wave.Bytes = std::move(bytes);
    wave.Chunk = chunk;
    return true;
  }

  void SetSoundFormat(std::int32_t seFormat) override {
    if (!active_) return;
    const TFormat wanted = FormatOf(seFormat);
    if (wanted.Rate == format_.Rate && wanted.Format == format_.Format) return;
    CloseDevice();
    active_ = OpenDevice(wanted) || OpenDevice(DefaultFormat);
    if (!active_) return;
    for (TWave& wave : waves_)
      if (!wave.Bytes.empty()) wave.Chunk = ChunkOf(wave.Bytes);
  }

  void StopChannel(std::int32_t channel) override {
    if (ValidChannel(channel)) Mix_HaltChannel(channel);
  }

  void AssignWave(std::int32_t channel, std::int32_t wave) override {
    if (!ValidChannel(channel)) return;
    channels_[static_cast<std::size_t>(channel)].Wave = (wave >= 0 && wave < MixerWaves) ? wave : -1;
  }

  void SetChannelPan(std::int32_t channel, std::int32_t pan) override {
    if (ValidChannel(channel)) channels_[static_cast<std::size_t>(channel)].Pan = std::clamp(pan, -10000, 10000);
  }

  void SetChannelVolume(std::int32_t channel, std::int32_t volume) override {
    if (ValidChannel(channel)) channels_[static_cast<std::size_t>(channel)].Volume = std::clamp(volume, -10000, 0);
  }

  void RestartChannel(std::int32_t channel) override {
    if (!ValidChannel(channel)) return;
    const TChannel& c = channels_[static_cast<std::size_t>(channel)];
    Mix_Chunk* chunk = c.Wave >= 0 ? waves_[static_cast<std::size_t>(c.Wave)].Chunk : nullptr;
    if (!chunk) return;
    // A halt drops the channel's effects, so the pan goes on after it.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * Attenuation(c.Volume))));
    const auto far = static_cast<Uint8>(std::lround(255.0 * Attenuation(-std::abs(c.Pan))));
    Mix_SetPanning(channel, c.Pan > 0 ? far : 255, c.Pan < 0 ? far : 255);
    Mix_PlayChannel(channel, chunk, 0);
  }

  bool ChannelBusy(std::int32_t channel) override {
    return ValidChannel(channel) && channels_[static_cast<std::size_t>(channel)].Wave >= 0 &&
           Mix_Playing(channel) != 0;
  }

 private:
  bool ValidChannel(std::int32_t channel) const { return active_ && channel >= 0 && channel < MixerChannels; }

  bool OpenDevice(TFormat format) {
    if (Mix_OpenAudioDevice(format.Rate, format.Format, 2, ChunkSamples(format.Rate), nullptr, 0) != 0) return false;
    Mix_AllocateChannels(MixerChannels);
    PrepareMusicDecoders();
    format_ = format;
    return true;
  }

  void CloseDevice() {
    if (!active_) return;
    Mix_HaltChannel(-1);
    ReleaseMusicDevice();
    for (TWave& wave : waves_) FreeChunk(wave);
    Mix_CloseAudio();
    active_ = false;
  }

  static Mix_Chunk* ChunkOf(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }

  static void FreeChunk(TWave& wave) {
    if (wave.Chunk) Mix_FreeChunk(wave.Chunk);
    wave.Chunk = nullptr;
  }

  bool subsystem_ = false;
  bool active_ = false;
  TFormat format_ = DefaultFormat;
  std::array<TWave, MixerWaves> waves_{};
  std::array<TChannel, MixerChannels> channels_{};
};

}  // namespace

std::unique_ptr<TMixer> MakeSdlMixer() { return std::make_unique<TSdlMixer>(); }

}  // namespace tabi::platform
