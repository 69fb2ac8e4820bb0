// Sound effects from synthesis parameters and music from note lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabi::assetgen {

struct TWaveFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;  // RIFF WAVE, 16-bit mono PCM
};
// Every sound of sounds.txt in the assets directory, in file order.
std::vector<TWaveFile> MakeWaves(const std::string& assetsDir);

struct TMidiFile {
  std::string Path;  // relative to the game directory, e.g. "midi/title.mid"
  std::vector<std::uint8_t> Bytes;
};
// The menu tracks and, for each theme, game1..game16.
std::vector<TMidiFile> MakeTracks(const std::string& assetsDir, const std::vector<std::string>& themes);

}  // namespace tabi::assetgen
