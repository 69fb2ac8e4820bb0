// Music through SDL_mixer: MIDI (FluidSynth) and MP3 by the mixer, WMA by FFmpeg.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_mixer_device.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_wma.h"

namespace tabi::platform {
namespace {

// Debian's General MIDI soundfont (timgm6mb-soundfont), then its alternatives.
constexpr std::array<const char*, 3> SoundFonts{"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                "/usr/share/sounds/sf2/default-GM.sf2",
                                                "/usr/share/sounds/sf3/default-GM.sf3"};

bool HasExtension(const std::string& path, const char* ext) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ext;
}

// The mixer takes any .mid for MIDI and some synthesizers accept noise, so a
// MIDI file must at least begin like one (plain or in a RIFF RMID wrapper).
bool LooksLikeMidi(const std::string& path) {
  char head[12] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  if (in.gcount() >= 4 && std::memcmp(head, "MThd", 4) == 0) return true;
  return in.gcount() == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "RMID", 4) == 0;
}

void FeedWma(void* stream, Uint8* out, int len) { static_cast<TWmaStream*>(stream)->Fill(out, len); }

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
    if (HasExtension(path, ".wma")) {
      wma_ = TWmaStream::Open(path, rate, format, channels, loop, &finished_);
      if (!wma_) return false;
      Mix_HookMusic(&FeedWma, wma_.get());
      return true;
    }
    if (HasExtension(path, ".mid") && !LooksLikeMidi(path)) return false;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return false;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
      Mix_FreeMusic(music_);
      music_ = nullptr;
      return false;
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
    finished_.store(false);
  }

  bool Playing() const override {
    if (wma_) return !wma_->Ended();
    return music_ && Mix_PlayingMusic() != 0;
  }

  bool TakeCompletion() override { return finished_.exchange(false); }

 private:
  // Audio thread, or inside Mix_HaltMusic: only a natural end counts.
  static void MusicFinished() {
    TSdlMusicPlayer* player = CurrentPlayer.load();
    if (player && !player->halting_.load()) player->finished_.store(true);
  }

  Mix_Music* music_ = nullptr;
  std::unique_ptr<TWmaStream> wma_;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> halting_ = false;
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
