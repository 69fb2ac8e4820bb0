// The files of data/ every start needs: the five sprite sheets and the
// fifteen waves. Start-up checks them, the renderer and the sound effects load
// them, and the asset generator writes them.
#pragma once

#include <array>
#include <cstddef>

namespace tabi {

// Font, blocks, gauge, effects, big font.
inline constexpr std::array<const char*, 5> SheetFiles{"150font.bmp", "150block.bmp", "150gauge.bmp", "150eff.bmp",
                                                       "150hfont2.bmp"};

// In wave-number order (TSound).
inline constexpr std::array<const char*, 15> WaveFiles{"choicev.wav",  "enterv.wav",   "backv.wav",     "pausev.wav",
                                                       "break2v.wav",  "hansyav.wav",  "bubuuv.wav",    "useitemv.wav",
                                                       "getitemv.wav", "stclearv.wav", "redball2v.wav", "beamv2.wav",
                                                       "miss2v.wav",   "get1up.wav",   "1up.wav"};

// All twenty, the sheets first.
inline constexpr std::array<const char*, 20> DataFiles = [] {
  std::array<const char*, 20> all{};
  for (std::size_t i = 0; i < SheetFiles.size(); ++i) all[i] = SheetFiles[i];
  for (std::size_t i = 0; i < WaveFiles.size(); ++i) all[SheetFiles.size() + i] = WaveFiles[i];
  return all;
}();

}  // namespace tabi
