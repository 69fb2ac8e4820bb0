// Background music: which track plays when, looped through the media player.
#pragma once

#include <cstdint>
#include <string>

#include "content/settings.h"
#include "core/random.h"
#include "platform/music.h"

namespace tabi {

// The menu tracks, to be put after the game directory (paths without extension).
constexpr const char* TrackTitle = "midi/title";
constexpr const char* TrackSelect = "midi/select";
constexpr const char* TrackNameEntry = "midi/nameentry";

struct TMusicState {
  bool MusicOn = false;      // a track was opened and should loop
  std::string FileName;      // the file last given to the player
  std::int32_t Volume = -1;  // the MusicVolume last given to the player
};

// The file a track plays from: path + ".mp3", else ".wma", else ".mid"; empty
// when none of them exists.
std::string TrackFile(const std::string& path);

// Plays the track at path (without extension), or stops the music when path
// is empty or no file of the track exists. Settings.BGM 0 starts nothing; the
// track already playing is not restarted.
void PlayMusic(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player, const std::string& path);

// The music directory of a game: themeDir (the theme's catalogue Dir) +
// "midi/" + the theme's base name
// when Settings.MIDI is -1 ("Sync Theme"), else Settings.MIDIDir.
std::string GameMusicDir(const TSettings& settings, const std::string& themeDir, const std::string& themeFileName);

// The game track by Settings.BGM: a fixed number, the stage's ("Sync Stage";
// stage counts from 0), a random existing one ("Random Play", drawing from
// random only then), or none. themeFileName is the catalogue entry's file.
void PlayGameMusic(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player, TRandom& random,
                   const std::string& themeDir, const std::string& themeFileName, std::int32_t stage);

// The media player's notice that a track ended (it keeps the event's name): a
// successful completion plays the track again while MusicOn, which is how
// music loops; anything else is ignored.
void MediaPlayer1Notify(TMusicState& state, platform::TMusicPlayer& player, bool successful);

// Once per frame: hands a completion the audio thread noted to MediaPlayer1Notify.
void MusicFrame(TMusicState& state, platform::TMusicPlayer& player);

// Once per frame: gives the player Settings.MusicVolume (0..100) when it changed.
void KeepMusicVolume(TMusicState& state, const TSettings& settings, platform::TMusicPlayer& player);

}  // namespace tabi
