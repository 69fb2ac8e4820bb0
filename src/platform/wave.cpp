// The RIFF WAVE reader and the conversion to the device's format.
#include "platform/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tabi::platform {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
// Longer sounds than this are no sound effect (and would not fit the mixer's counters).
constexpr std::size_t MaxFrames = 60u * 192000u;

// Built byte by byte, so the result depends neither on the machine's byte order nor on p's
// alignment.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct TFormat {
  std::uint16_t Channels = 0;
  std::uint32_t Rate = 0;
  std::uint16_t Bits = 0;
};

// Fills f and checks it. The limits matter to Convert, which divides by the rate and by the frame
// size and reads only one or two channels of 8 or 16 bits.
bool ReadFormat(std::span<const std::uint8_t> chunk, TFormat& f, std::string& error) {
  if (chunk.size() < 16) {
    error = "its format chunk is too short";
    return false;
  }
  // An extensible header shorter than 26 bytes keeps its own tag and is refused below as not PCM.
  std::uint16_t tag = Le16(&chunk[0]);
  // The extensible header names the real format in its sub-format's first two bytes.
  if (tag == FormatExtensible && chunk.size() >= 26) tag = Le16(&chunk[24]);
  f.Channels = Le16(&chunk[2]);
  f.Rate = Le32(&chunk[4]);
  f.Bits = Le16(&chunk[14]);
  if (tag != FormatPcm) {
    error = "it is not PCM (format " + std::to_string(tag) + ")";
    return false;
  }
  if ((f.Channels != 1 && f.Channels != 2) || (f.Bits != 8 && f.Bits != 16) || f.Rate < 1000 || f.Rate > 192000) {
    error = "its format is not 8 or 16-bit PCM in one or two channels";
    return false;
  }
  return true;
}

// One sample of the source as -1..1.
float SourceSample(const std::uint8_t* frame, std::uint16_t bits, std::uint16_t channel) {
  if (bits == 8) return (static_cast<float>(frame[channel]) - 128) / 128;
  std::int16_t s;
  std::memcpy(&s, frame + 2 * channel, sizeof s);
  return static_cast<float>(s) / 32768;
}

// Appends one sample, rounded and then clamped: full scale 1.0 would be 32768 or 256, one more
// than the type holds, and becomes 32767 or 255. A value of 0.5 becomes 16384 or 192.
void Put(std::vector<std::uint8_t>& out, float value, bool unsigned8) {
  if (unsigned8) {
    out.push_back(static_cast<std::uint8_t>(std::clamp(std::nearbyint(value * 128) + 128, 0.0f, 255.0f)));
    return;
  }
  const auto s = static_cast<std::int16_t>(std::clamp(std::nearbyint(value * 32768), -32768.0f, 32767.0f));
  std::uint8_t bytes[2];
  std::memcpy(bytes, &s, sizeof s);
  out.insert(out.end(), bytes, bytes + 2);
}

void Convert(std::span<const std::uint8_t> data, const TFormat& f, std::int32_t rate, bool unsigned8,
             std::vector<std::uint8_t>& out) {
  const std::size_t frameBytes = static_cast<std::size_t>(f.Channels) * (f.Bits / 8);
  // An incomplete frame at the end is dropped, and a sound longer than MaxFrames is cut there, not
  // refused.
  const std::size_t frames = std::min(data.size() / frameBytes, MaxFrames);
  // The length in seconds is kept: 11025 frames at 22050 Hz become 22050 at 44100 Hz. With no
  // frames the loop never runs, so frames - 1 below can't wrap around. rate must be positive.
  const std::size_t outFrames = frames == 0 ? 0 : static_cast<std::size_t>(static_cast<double>(frames) * rate / f.Rate);
  out.clear();
  out.reserve(outFrames * (unsigned8 ? 2 : 4));
  const double step = static_cast<double>(f.Rate) / rate;
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    // Going from 22050 to 44100 Hz the step is 0.5, so output frame 3 is at 1.5, halfway between
    // source frames 1 and 2. The clamps keep both neighbours inside the data; at the end the last
    // frame is its own neighbour.
    const std::size_t a = std::min(static_cast<std::size_t>(at), frames - 1);
    const std::size_t b = std::min(a + 1, frames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(a));
    for (std::uint16_t side = 0; side < 2; ++side) {
      // A mono source feeds its single channel to both sides.
      const std::uint16_t channel = f.Channels == 2 ? side : 0;
      const float va = SourceSample(&data[a * frameBytes], f.Bits, channel);
      const float vb = SourceSample(&data[b * frameBytes], f.Bits, channel);
      Put(out, va + (vb - va) * t, unsigned8);
    }
  }
}

}  // namespace

bool DecodeWave(std::span<const std::uint8_t> file, std::int32_t rate, bool unsigned8,
                std::vector<std::uint8_t>& samples, std::string& error) {
  // The size field in bytes 4 to 7 is not consulted; the walk below goes by the real length of the
  // file.
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  TFormat format;
  bool haveFormat = false;
  std::size_t at = 12;
  // Walks the chunks, skipping unknown ones. Each turn moves on by at least the 8 header bytes, so
  // a size of 0 can't stall it. A 5-byte chunk starting at 12 has its data at 20, and the next
  // header is at 26.
  while (at + 8 <= file.size()) {
    const std::uint32_t size = Le32(&file[at + 4]);
    const std::size_t start = at + 8;
    // Measured against what is left after start, so a huge size field can't overflow the sum or
    // reach past the file.
    const std::size_t length = std::min<std::size_t>(size, file.size() - start);
    const std::span<const std::uint8_t> chunk = file.subspan(start, length);
    if (std::memcmp(&file[at], "fmt ", 4) == 0) {
      if (!ReadFormat(chunk, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(&file[at], "data", 4) == 0) {
      if (!haveFormat) {
        error = "its samples come before their format";
        return false;
      }
      // The first data chunk ends the reading. samples is written only here, so a failed call
      // leaves it as it was; an empty chunk succeeds with no samples.
      Convert(chunk, format, rate, unsigned8, samples);
      return true;
    }
    // Chunks are padded to an even size.
    at = start + length + (length & 1);
  }
  error = haveFormat ? "it has no samples" : "it has no format chunk";
  return false;
}

}  // namespace tabi::platform
