// Background music rules: the file of a track, the game track, looping.
#include "audio/background_music.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/catalogue.h"
#include "platform/file_io.h"

namespace tabi {
namespace {

// MusicOn goes off before the player stops, so a completion taken afterwards starts nothing again.
void StopMusic(TMusicState& state, platform::TMusicPlayer& player) {
  state.MusicOn = false;
  if (player.Playing()) player.Stop();
}

// dir + "/game" + n, without doubling a slash the directory already ends in.
std::string GameTrack(const std::string& dir, std::int32_t n) {
  const bool slash = !dir.empty() && dir.back() == '/';
  return dir + (slash ? "game" : "/game") + std::to_string(n);
}

}  // namespace

std::string TrackFile(const std::string& path) {
  for (const char* ext : {".mp3", ".wma", ".mid"})
    if (FileExists(path + ext)) return path + ext;
  return {};
}

void PlayMusic(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player, const std::string& path) {
  // An empty path must not reach TrackFile, which would look for files named just ".mp3", ".wma"
  // or ".mid".
  const std::string file = path.empty() ? std::string{} : TrackFile(path);
  if (file.empty()) {
    StopMusic(state, player);
    return;
  }
  // Tested after the stop above, so an empty path still silences the player with BGM 0;
  // PlayGameMusic relies on this.
  if (settings.BGM == 0) return;
  // FileName outlives StopMusic, so the name alone would leave a stopped track silent; the player
  // must be playing too.
  if (player.Playing() && state.FileName == file) return;
  state.FileName = file;
  state.MusicOn = player.Play(file, true);
}

std::string GameMusicDir(const TSettings& settings, const std::string& themeDir, const std::string& themeFileName) {
  if (settings.MIDI != -1) return settings.MIDIDir;
  return themeDir + "midi/" + ThemeBaseName(themeFileName);
}

void PlayGameMusic(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player, TRandom& random,
                   const std::string& themeDir, const std::string& themeFileName, std::int32_t stage) {
  const std::string dir = GameMusicDir(settings, themeDir, themeFileName);
  if (settings.BGM == 0) {
    PlayMusic(state, settings, player, {});
  } else if (settings.BGM >= 1 && settings.BGM <= 16) {
    PlayMusic(state, settings, player, GameTrack(dir, settings.BGM));
  } else if (settings.BGM == 17) {
    // Stage 0 plays game1, stage 4 game5. A stage without a file of its own stops the music in
    // PlayMusic.
    PlayMusic(state, settings, player, GameTrack(dir, stage + 1));
  } else if (settings.BGM == 18) {
    std::vector<std::int32_t> present;
    for (std::int32_t n = 1; n <= 16; ++n)
      if (!TrackFile(GameTrack(dir, n)).empty()) present.push_back(n);
    if (present.empty()) {
      PlayMusic(state, settings, player, {});
      return;
    }
    // The draw picks a place in present, not a track number: with game2 and game5 on disk, a draw
    // of 1 plays game5.
    const auto pick = random.Below(static_cast<std::int32_t>(present.size()));
    PlayMusic(state, settings, player, GameTrack(dir, present[static_cast<std::size_t>(pick)]));
  }
}

void MediaPlayer1Notify(TMusicState& state, platform::TMusicPlayer& player, bool successful) {
  if (!successful || !state.MusicOn) return;
  // The result goes back into MusicOn, so a replay that fails ends the loop.
  state.MusicOn = player.Play(state.FileName, true);
}

void MusicFrame(TMusicState& state, platform::TMusicPlayer& player) {
  if (player.TakeCompletion()) MediaPlayer1Notify(state, player, true);
}

void KeepMusicVolume(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player) {
  const std::int32_t volume = std::clamp(settings.MusicVolume, 0, 100);
  // Compared after the clamp, so a setting going from 100 to 150 sends nothing. Volume starts at
  // -1, outside the clamp's range, so the first call sets the player's volume.
  if (volume == state.Volume) return;
  state.Volume = volume;
  player.SetVolume(volume);
}

}  // namespace tabi
