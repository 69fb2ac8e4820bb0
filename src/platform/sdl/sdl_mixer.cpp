// Sound channels on SDL_mixer's device: eight channels summed over the music, never clipping.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/file_io.h"
#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_quiet_alsa.h"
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

// A channel as the audio thread plays it: the wave's samples in the device
// format, how far it got, the gain of each side.
struct TVoice {
  const Mix_Chunk* Chunk = nullptr;  // null: silent
  Uint32 Position = 0;               // bytes played
  float Left = 1, Right = 1;
};

// Below full scale, so that sounds played together never clip.
constexpr float Ceiling = 0.891f;  // -1 dB
constexpr double ReleaseSeconds = 0.08;
constexpr int LookAheadPerSecond = 500;  // 2 ms
// The music under the sound effects, which are played as recorded.
constexpr float MusicLevel = 0.5f;  // -6 dB

class TSdlMixer final : public TMixer {
 public:
  TSdlMixer() {
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "tabiwaru: no sound (%s); the game plays silently\n", SDL_GetError());
      return;
    }
    subsystem_ = true;
    active_ = OpenDevice(DefaultFormat);
    if (!active_) std::fprintf(stderr, "tabiwaru: no sound device to play on; the game plays silently\n");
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
    std::vector<std::uint8_t> bytes;
    try {
      bytes = ReadWholeFile(path, MaxWaveFileSize);
    } catch (const EInOutError& e) {
      error = e.what();
      return false;
    }
    if (!IsRiffWave(bytes)) {
      error = "not a RIFF WAVE file: " + path;
      return false;
    }
    Mix_Chunk* chunk = ChunkOf(bytes);
    if (!chunk) {
      error = "damaged wave file " + path + " (" + SDL_GetError() + ")";
      return false;
    }
    TWave& wave = waves_[static_cast<std::size_t>(index)];
    SilenceWave(wave.Chunk);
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
    if (!ValidChannel(channel)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[static_cast<std::size_t>(channel)].Chunk = nullptr;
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
    const Mix_Chunk* chunk = c.Wave >= 0 ? waves_[static_cast<std::size_t>(c.Wave)].Chunk : nullptr;
    if (!chunk) return;
    // The pan turns the far side down by its hundredths of dB.
    const auto level = static_cast<float>(Attenuation(c.Volume));
    const auto far = static_cast<float>(Attenuation(-std::abs(c.Pan)));
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[static_cast<std::size_t>(channel)] =
        TVoice{chunk, 0, c.Pan > 0 ? level * far : level, c.Pan < 0 ? level * far : level};
  }

  bool ChannelBusy(std::int32_t channel) override {
    if (!ValidChannel(channel) || channels_[static_cast<std::size_t>(channel)].Wave < 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_[static_cast<std::size_t>(channel)].Chunk != nullptr;
  }

 private:
  bool ValidChannel(std::int32_t channel) const { return active_ && channel >= 0 && channel < MixerChannels; }

  bool OpenDevice(TFormat format) {
    if (Mix_OpenAudioDevice(format.Rate, format.Format, 2, ChunkSamples(format.Rate), nullptr, 0) != 0) return false;
    // The mixer's own channels add with saturation; ours are summed after the music.
    Mix_AllocateChannels(0);
    PrepareMusicDecoders();
    format_ = format;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      voices_ = {};
      gain_ = 1;
      release_ = static_cast<float>(1 - std::exp(-1 / (ReleaseSeconds * format.Rate)));
      delay_.assign(static_cast<std::size_t>(std::max(1, format.Rate / LookAheadPerSecond)), {0, 0, 1});
      next_ = 0;
    }
    Mix_SetPostMix(&TSdlMixer::PostMix, this);
    return true;
  }

  void CloseDevice() {
    if (!active_) return;
    // Taken off under the audio lock: no mix runs on past this.
    Mix_SetPostMix(nullptr, nullptr);
    ReleaseMusicDevice();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      voices_ = {};
    }
    for (TWave& wave : waves_) FreeChunk(wave);
    Mix_CloseAudio();
    active_ = false;
  }

  // A wave about to be freed stops on every channel that plays it.
  void SilenceWave(const Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (TVoice& v : voices_)
      if (v.Chunk == chunk) v.Chunk = nullptr;
  }

  static void PostMix(void* self, Uint8* stream, int len) { static_cast<TSdlMixer*>(self)->Mix(stream, len); }

  // Audio thread: the music turned down to MusicLevel, the channels added in
  // floating point, and the sum held under the ceiling (the limiter below).
  void Mix(Uint8* stream, int len) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool u8 = format_.Format == AUDIO_U8;
    const int frameBytes = u8 ? 2 : 4;
    const int frames = len / frameBytes;
    for (int i = 0; i < frames; ++i) {
      Uint8* out = stream + i * frameBytes;
      float left = MusicLevel * Sample(out, 0, u8), right = MusicLevel * Sample(out, 1, u8);
      for (TVoice& v : voices_) {
        if (!v.Chunk) continue;
        // Free as soon as its last frame is out.
        if (v.Position + static_cast<Uint32>(frameBytes) > v.Chunk->alen) {
          v.Chunk = nullptr;
          continue;
        }
        const Uint8* in = v.Chunk->abuf + v.Position;
        left += v.Left * Sample(in, 0, u8);
        right += v.Right * Sample(in, 1, u8);
        v.Position += static_cast<Uint32>(frameBytes);
      }
      Limit(left, right);
      Store(out, 0, left, u8);
      Store(out, 1, right, u8);
    }
  }

  // Look-ahead limiter: a frame comes out LookAhead frames after it went in,
  // and the gain has by then come down, in a straight line, to what keeps
  // every frame under the ceiling; then it lets go over ReleaseSeconds.
  void Limit(float& left, float& right) {
    const std::size_t n = delay_.size();
    const float peak = std::max(std::abs(left), std::abs(right));
    delay_[next_] = {left, right, peak > Ceiling ? Ceiling / peak : 1.0f};
    next_ = (next_ + 1) % n;
    // delay_[next_] is now the oldest frame: the one that goes out.
    gain_ += (1 - gain_) * release_;
    for (std::size_t k = 0; k < n; ++k) {
      const float need = delay_[(next_ + k) % n][2];
      if (need < 1) gain_ = std::min(gain_, need + (1 - need) * static_cast<float>(k) / static_cast<float>(n));
    }
    left = delay_[next_][0] * gain_;
    right = delay_[next_][1] * gain_;
  }

  // Sample side of a stereo frame as -1..1.
  static float Sample(const Uint8* frame, int side, bool u8) {
    if (u8) return (static_cast<float>(frame[side]) - 128) / 128;
    Sint16 s;
    std::memcpy(&s, frame + 2 * side, sizeof s);
    return static_cast<float>(s) / 32768;
  }

  static void Store(Uint8* frame, int side, float value, bool u8) {
    if (u8) {
      frame[side] = static_cast<Uint8>(std::clamp(std::nearbyint(value * 128) + 128, 0.0f, 255.0f));
      return;
    }
    const auto s = static_cast<Sint16>(std::clamp(std::nearbyint(value * 32768), -32768.0f, 32767.0f));
    std::memcpy(frame + 2 * side, &s, sizeof s);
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
  // Shared with the audio thread.
  std::mutex mutex_;
  std::array<TVoice, MixerChannels> voices_{};
  float gain_ = 1;
  float release_ = 0;
  std::vector<std::array<float, 3>> delay_;  // left, right, the gain that frame needs
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<TMixer> MakeSdlMixer() { return std::make_unique<TSdlMixer>(); }

}  // namespace tabi::platform
