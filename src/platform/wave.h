// RIFF WAVE files read into a sound device's format, for the backends that
// mix themselves (the SDL backend lets SDL_mixer read them).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tabi::platform {

// PCM of 8 or 16 bits, mono or stereo, at any rate (also in the extensible
// header), turned into stereo frames at rate of unsigned 8-bit or signed
// 16-bit samples, resampled with linear interpolation. False with the reason
// in error for anything else or a damaged file; a chunk that runs past the
// end of the file is read as far as it goes.
bool DecodeWave(std::span<const std::uint8_t> file, std::int32_t rate, bool unsigned8,
                std::vector<std::uint8_t>& samples, std::string& error);

}  // namespace tabi::platform
