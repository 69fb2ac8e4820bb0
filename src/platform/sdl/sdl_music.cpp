// Music through SDL_mixer: MIDI (FluidSynth) and MP3 by the mixer, WMA by FFmpeg.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/midi_check.h"
#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_wma.h"

namespace tabi::platform {
namespace {

// Debian's General MIDI soundfont (timgm6mb-soundfont), then its alternatives.
constexpr std::array<const char*, 3> SoundFonts{"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                "/usr/share/sounds/sf2/default-GM.sf2",
                                                "/usr/share/sounds/sf3/default-GM.sf3"};

enum class TMusicKind { None, Midi, Mp3, Wma };

// By the extension alone: the mixer's own guess from the contents would let
// a damaged MIDI file in under any name.
TMusicKind KindOf(const std::string& path) {
  if (path.size() < 4) return TMusicKind::None;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  if (tail == ".mid") return TMusicKind::Midi;
  if (tail == ".mp3") return TMusicKind::Mp3;
  if (tail == ".wma") return TMusicKind::Wma;
  return TMusicKind::None;
}

// A track that cannot play is missing music: the game goes on without it,
// after a line on standard error.
bool Refuse(const std::string& what) {
  std::fprintf(stderr, "tabiwaru: no music: %s\n", what.c_str());
  return false;
}

class TSdlMusicPlayer;
std::atomic<TSdlMusicPlayer*> CurrentPlayer{nullptr};

class TSdlMusicPlayer final : public TMusicPlayer {
 public:
  TSdlMusicPlayer() {
    CurrentPlayer.store(this);
    Mix_HookMusicFinished(&TSdlMusicPlayer::MusicFinished);
  }

  ~TSdlMusicPlayer() override {
    Stop();
    Mix_HookMusicFinished(nullptr);
    TSdlMusicPlayer* self = this;
    CurrentPlayer.compare_exchange_strong(self, nullptr);
  }

  bool Play(const std::string& path, bool loop) override {
    Stop();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
    const TMusicKind kind = KindOf(path);
    if (kind == TMusicKind::None) return Refuse(path + " is not a .mid, .mp3 or .wma file");
    TBytes bytes;
    try {
      bytes = ReadWholeFile(path, MaxMusicFileSize);
    } catch (const EInOutError& e) {
      return Refuse(e.what());
    }
    if (kind == TMusicKind::Wma) return PlayWma(path, std::move(bytes), rate, format, channels, loop);
    std::size_t offset = 0, length = bytes.size();
    if (kind == TMusicKind::Midi) {
      const TMidiCheck check = CheckMidi(bytes);
      if (!check.Ok) return Refuse(path + " is a damaged MIDI file (" + check.Problem + ")");
      offset = check.Offset, length = check.Length;
    }
    // The very bytes checked go to the mixer, which keeps reading them while it plays.
    bytes_ = std::move(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data() + offset, static_cast<int>(length));
    music_ = source ? Mix_LoadMUSType_RW(source, kind == TMusicKind::Midi ? MUS_MID : MUS_MP3, SDL_TRUE) : nullptr;
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
      const std::string why = SDL_GetError();
      Stop();
      return Refuse(path + " cannot be played (" + why + ")");
    }
    return true;
  }

  void Stop() override {
    if (wma_) {
      // Unhooking waits for the audio thread, so the stream can go after it.
      Mix_HookMusic(nullptr, nullptr);
      wma_.reset();
    }
    if (music_) {
      halting_.store(true);
      Mix_HaltMusic();
      halting_.store(false);
      Mix_FreeMusic(music_);
      music_ = nullptr;
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    finished_.store(false);
  }

  bool Playing() const override {
    if (wma_) return !wma_->Ended();
    return music_ && Mix_PlayingMusic() != 0;
  }

  bool TakeCompletion() override { return finished_.exchange(false); }

  void SetVolume(std::int32_t percent) override {
    volume_.store(percent);
    Mix_VolumeMusic(MIX_MAX_VOLUME * percent / 100);  // MIDI and MP3; the WMA feed scales itself
  }

 private:
  // Audio thread: the mixer leaves a hook's samples as they are, so the volume is applied here.
  static void FeedWma(void* self, Uint8* out, int len) {
    auto* player = static_cast<TSdlMusicPlayer*>(self);
    player->wma_->Fill(out, len);
    const std::int32_t volume = player->volume_.load();
    if (volume >= 100) return;
    if (player->wmaFormat_ == AUDIO_F32SYS) {
      auto* samples = reinterpret_cast<float*>(out);
      for (int i = 0; i < len / 4; ++i) samples[i] = samples[i] * static_cast<float>(volume) / 100.0f;
    } else if (player->wmaFormat_ == AUDIO_S16SYS) {
      auto* samples = reinterpret_cast<Sint16*>(out);
      for (int i = 0; i < len / 2; ++i) samples[i] = static_cast<Sint16>(samples[i] * volume / 100);
    } else if (player->wmaFormat_ == AUDIO_S32SYS) {
      auto* samples = reinterpret_cast<Sint32*>(out);
      for (int i = 0; i < len / 4; ++i) samples[i] = static_cast<Sint32>(std::int64_t{samples[i]} * volume / 100);
    }
  }

  bool PlayWma(const std::string& path, TBytes bytes, int rate, Uint16 format, int channels, bool loop) {
    wma_ = TWmaStream::Open(std::move(bytes), rate, format, channels, loop, &finished_);
    if (!wma_) return Refuse(path + " cannot be decoded");
    wmaFormat_ = format;
    Mix_HookMusic(&FeedWma, this);
    return true;
  }

  // Audio thread, or inside Mix_HaltMusic: only a natural end counts.
  static void MusicFinished() {
    TSdlMusicPlayer* player = CurrentPlayer.load();
    if (player && !player->halting_.load()) player->finished_.store(true);
  }

  Mix_Music* music_ = nullptr;
  TBytes bytes_;  // the file the mixer plays from
  std::unique_ptr<TWmaStream> wma_;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> halting_ = false;
  std::atomic<std::int32_t> volume_ = 100;
  Uint16 wmaFormat_ = 0;
};

}  // namespace

void PrepareMusicDecoders() {
  Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
  for (const char* font : SoundFonts) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(font, ec)) {
      Mix_SetSoundFonts(font);
      break;
    }
  }
}

void ReleaseMusicDevice() {
  if (TSdlMusicPlayer* player = CurrentPlayer.load()) player->Stop();
}

std::unique_ptr<TMusicPlayer> MakeSdlMusicPlayer() { return std::make_unique<TSdlMusicPlayer>(); }

}  // namespace tabi::platform
