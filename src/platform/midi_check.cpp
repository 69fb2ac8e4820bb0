// The structure check a MIDI file passes before the synthesizer sees it.
#include "platform/midi_check.h"

#include <cstring>
#include <optional>

namespace tabi::platform {
namespace {

using TBytesView = std::span<const std::uint8_t>;

// Walks a MIDI file from the outside in and stops at the first problem, which it returns as a
// text. CheckMidi takes the bytes inside an RMID wrapper or the whole file, checks the header,
// then steps through the chunks and gives each track to its own TTrackReader. The small byte
// readers do no bounds checks, so callers first make sure that enough bytes remain. Lengths are
// compared with the bytes left, not added to a position first, so a huge length cannot wrap
// around.
std::uint32_t Big32(TBytesView b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

std::uint32_t Little32(TBytesView b, std::size_t at) {
  return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8 | static_cast<std::uint32_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool IdIs(TBytesView b, std::size_t at, const char* id) { return std::memcmp(b.data() + at, id, 4) == 0; }

bool PrintableId(TBytesView b, std::size_t at) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b[at + i] < 0x20 || b[at + i] > 0x7E) return false;
  return true;
}

// Reads one track chunk's events; the first problem found, or nothing.
class TTrackReader {
 public:
  explicit TTrackReader(TBytesView track) : track_(track) {}

  std::optional<std::string> Read() {
    std::uint64_t ticks = 0;
    // Only an end of track event sets ended_; bytes of the chunk after it are not looked at.
    while (!ended_) {
      if (at_ >= track_.size()) return "a track has no end of track";
      std::uint32_t delta = 0;
      if (!Number(&delta)) return "a delta time is cut off or longer than four bytes";
      // The synthesizer counts a track's time in a signed 32-bit number.
      ticks += delta;
      if (ticks > 0x7FFFFFFF) return "a track longer than 2^31 ticks";
      if (auto problem = Event()) return problem;
    }
    return std::nullopt;
  }

 private:
  // A variable-length number of at most four bytes.
  bool Number(std::uint32_t* value = nullptr) {
    // Each byte adds seven bits, and a clear top bit marks the last one: 0x81 0x48 gives 1 * 128 +
    // 72 = 200. Four bytes make at most 28 bits, so v cannot overflow; a fourth byte with its top
    // bit set fails.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_ >= track_.size()) return false;
      const std::uint8_t c = track_[at_++];
      v = (v << 7) | (c & 0x7F);
      if ((c & 0x80) == 0) {
        if (value) *value = v;
        return true;
      }
    }
    return false;
  }

  bool Skip(std::uint32_t n) {
    // at_ never exceeds the track's size, so the subtraction cannot wrap.
    if (n > track_.size() - at_) return false;
    at_ += n;
    return true;
  }

  std::optional<std::string> Event() {
    if (at_ >= track_.size()) return "an event is cut off";
    std::uint8_t status = track_[at_];
    if (status & 0x80) {
      ++at_;
    } else if (running_ == 0) {
      return "a data byte without a status (no running status)";
    } else {
      // The byte is already the first data byte of a repeated channel message, so at_ stays on it
      // for Channel to check.
      status = running_;
    }
    if (status == 0xFF) return Meta();
    if (status == 0xF0) return SystemExclusive();
    if (status > 0xF0) return "a system common or real-time status byte in a track";
    return Channel(status);
  }

  std::optional<std::string> Channel(std::uint8_t status) {
    running_ = status;
    const std::uint8_t kind = status & 0xF0;
    // Kinds 0xC0 and 0xD0 carry one data byte, the other channel messages two.
    const std::uint32_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    if (dataBytes > track_.size() - at_) return "a channel message is cut off";
    for (std::uint32_t i = 0; i < dataBytes; ++i)
      if (track_[at_ + i] & 0x80) return "a channel message has a data byte of 128 or more";
    at_ += dataBytes;
    return std::nullopt;
  }

  std::optional<std::string> SystemExclusive() {
    // Ends running status, so a data byte straight after this event is refused instead of being
    // read under the old channel status.
    running_ = 0;
    std::uint32_t length = 0;
    if (!Number(&length)) return "a system-exclusive length is cut off or too long";
    if (!Skip(length)) return "a system-exclusive message runs past its track";
    return std::nullopt;
  }

  std::optional<std::string> Meta() {
    running_ = 0;
    if (at_ >= track_.size()) return "a meta event is cut off";
    const std::uint8_t type = track_[at_++];
    std::uint32_t length = 0;
    if (!Number(&length)) return "a meta event's length is cut off or too long";
    const std::size_t data = at_;
    if (!Skip(length)) return "a meta event runs past its track";
    struct TFixed {
      std::uint8_t Type;
      std::uint32_t Length;
    };
    // End of track, tempo, SMPTE offset, time and key signature.
    constexpr TFixed Fixed[] = {{0x2F, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
    for (const TFixed& f : Fixed)
      if (type == f.Type && length != f.Length) return "a meta event of the wrong length";
    // The three bytes are there to read: the table has forced a length of 3, and Skip has found
    // them inside the track.
    if (type == 0x51 && track_[data] == 0 && track_[data + 1] == 0 && track_[data + 2] == 0) return "a tempo of 0";
    if (type == 0x2F) ended_ = true;
    return std::nullopt;
  }

  TBytesView track_;
  std::size_t at_ = 0;
  std::uint8_t running_ = 0;
  bool ended_ = false;
};

// The Standard MIDI File inside a RIFF RMID wrapper: its "data" chunk.
bool UnwrapRmid(TBytesView file, TMidiCheck& out) {
  // The size test comes first because both id comparisons read up to byte 12.
  if (file.size() < 12 || !IdIs(file, 0, "RIFF") || !IdIs(file, 8, "RMID")) return false;
  std::size_t at = 12;
  while (file.size() - at >= 8) {
    const std::uint32_t length = Little32(file, at + 4);
    if (length > file.size() - at - 8) return false;
    if (IdIs(file, at, "data")) {
      out.Offset = at + 8;
      out.Length = length;
      return true;
    }
    // RIFF chunks are padded to an even length: a length of 5 moves on by 8 + 5 + 1 = 14. The pad
    // byte may be absent at the end of the file, which the next line catches before the loop
    // subtracts.
    at += 8 + length + (length & 1);
    if (at > file.size()) return false;
  }
  return false;
}

TMidiCheck Fail(std::string problem) {
  TMidiCheck c;
  c.Problem = std::move(problem);
  return c;
}

std::optional<std::string> CheckHeader(TBytesView smf, std::uint32_t& tracks) {
  if (smf.size() < 14 || !IdIs(smf, 0, "MThd")) return "no \"MThd\" header";
  if (Big32(smf, 4) != 6) return "the header's length is not 6";
  if (smf[8] != 0 || smf[9] > 2) return "a format other than 0, 1 or 2";
  if (smf[10] != 0 || smf[11] == 0 || smf[11] > 127) return "a track count outside 1..127";
  // A set top bit means the division counts SMPTE frames, not ticks per quarter note.
  if (smf[12] & 0x80) return "SMPTE timing";
  if (smf[12] == 0 && smf[13] == 0) return "a division of 0";
  tracks = smf[11];
  return std::nullopt;
}

}  // namespace

TMidiCheck CheckMidi(std::span<const std::uint8_t> file) {
  TMidiCheck result;
  if (!UnwrapRmid(file, result)) {
    // Without this test a RIFF file would fail later with a misleading message about its header.
    if (file.size() >= 4 && IdIs(file, 0, "RIFF")) return Fail("a RIFF file without an RMID data chunk");
    result.Offset = 0;
    result.Length = file.size();
  }
  const TBytesView smf = file.subspan(result.Offset, result.Length);
  std::uint32_t tracks = 0;
  if (auto problem = CheckHeader(smf, tracks)) return Fail(*problem);
  // The first chunk follows 8 bytes of id and length and the 6 header bytes that CheckHeader
  // insists on.
  std::size_t at = 14;
  // Only MTrk chunks count towards the total; others with a printable id are stepped over. The
  // loop ends with the last promised track, so whatever follows it is not checked.
  for (std::uint32_t found = 0; found < tracks;) {
    if (smf.size() - at < 8) return Fail("fewer tracks than the header counts");
    if (!PrintableId(smf, at)) return Fail("a chunk without a name");
    const std::uint32_t length = Big32(smf, at + 4);
    if (length > smf.size() - at - 8) return Fail("a chunk runs past the end of the file");
    if (IdIs(smf, at, "MTrk")) {
      if (auto problem = TTrackReader(smf.subspan(at + 8, length)).Read())
        return Fail(*problem + " (track " + std::to_string(found + 1) + ")");
      ++found;
    }
    at += 8 + length;
  }
  result.Ok = true;
  return result;
}

}  // namespace tabi::platform
