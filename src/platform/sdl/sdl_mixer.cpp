// Sound channels on SDL_mixer's device: the game's own mixer (soft_mixer.h) over the music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file_io.h"
#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_quiet_alsa.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/soft_mixer.h"

namespace tabi::platform {
namespace {

struct TFormat {
  int Rate;
  Uint16 Format;
};

// Settings.SEFormat as SDL names the sample format.
TFormat FormatOf(std::int32_t seFormat) {
  const TSoundFormat f = SoundFormatOf(seFormat);
  return TFormat{f.Rate, f.Unsigned8 ? static_cast<Uint16>(AUDIO_U8) : static_cast<Uint16>(AUDIO_S16SYS)};
}

const TFormat DefaultFormat = FormatOf(0);

// About 23 ms of sound per mix at any rate: short enough for a click.
int ChunkSamples(int rate) {
  int samples = 256;
  while (samples * 44100 < 1024 * rate) samples *= 2;
  return samples;
}

bool IsRiffWave(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 12 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") &&
         std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE");
}

struct TWave {
  std::vector<std::uint8_t> Bytes;  // the file, kept to rebuild the chunk after a format change
  Mix_Chunk* Chunk = nullptr;
};

// The music under the sound effects, which are played as recorded.
constexpr float MusicLevel = 0.5f;  // -6 dB

class TSdlMixer final : public TSoftMixer {
 public:
  TSdlMixer() {
    if (!SoundDeviceMayExist(&std::getenv, "")) {
      std::fprintf(stderr, "tabiwaru: no sound device to play on; the game plays silently\n");
      return;
    }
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
    if (wave.Chunk) Silence(wave.Chunk->abuf);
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

 protected:
  TSamples SamplesOf(std::int32_t wave) const override {
    const Mix_Chunk* chunk = waves_[static_cast<std::size_t>(wave)].Chunk;
    return chunk ? TSamples{chunk->abuf, chunk->alen} : TSamples{};
  }

 private:
  bool OpenDevice(TFormat format) {
    if (Mix_OpenAudioDevice(format.Rate, format.Format, 2, ChunkSamples(format.Rate), nullptr, 0) != 0) return false;
    // The mixer's own channels add with saturation; ours are summed after the music.
    Mix_AllocateChannels(0);
    PrepareMusicDecoders();
    format_ = format;
    StartMixing(format.Rate, format.Format == AUDIO_U8);
    Mix_SetPostMix(&TSdlMixer::PostMix, this);
    return true;
  }

  void CloseDevice() {
    if (!active_) return;
    // Taken off under the audio lock: no mix runs on past this.
    Mix_SetPostMix(nullptr, nullptr);
    ReleaseMusicDevice();
    SilenceAll();
    for (TWave& wave : waves_) FreeChunk(wave);
    Mix_CloseAudio();
    active_ = false;
  }

  // Audio thread: the music turned down, the channels added over it.
  static void PostMix(void* self, Uint8* stream, int len) {
    static_cast<TSdlMixer*>(self)->Mix(stream, len, MusicLevel);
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
};

}  // namespace

std::unique_ptr<TMixer> MakeSdlMixer() { return std::make_unique<TSdlMixer>(); }

}  // namespace tabi::platform
