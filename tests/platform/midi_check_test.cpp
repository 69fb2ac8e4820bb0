// The MIDI check: good files pass, each kind of damage is named.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi_check.h"

namespace tabi::platform {
namespace {

using TBytes = std::vector<std::uint8_t>;

// A piano note of half a second, then the end of the track.
const TBytes GoodTrack = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x48, 0x64, 0x83,
                          0x60, 0x48, 0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00};

// Lays out a chunk as four letters, the length with its highest byte first, then the data. The 16
// bytes of GoodTrack get the length 00 00 00 10. The id must have at least four characters.
TBytes Chunk(const char* id, const TBytes& data) {
  TBytes out(id, id + 4);
  const auto n = static_cast<std::uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Format 1 with 0x01E0 = 480 ticks to the quarter note; the track count fills only the low byte of
// its field.
TBytes Header(std::uint8_t tracks = 1) { return Chunk("MThd", {0, 1, 0, tracks, 0x01, 0xE0}); }

// A file of the header and the tracks given.
TBytes Midi(const std::vector<TBytes>& tracks, TBytes header = Header()) {
  // The count in the header is not adjusted to the tracks added, so a test can make the two
  // disagree. An empty header gives bare track chunks.
  for (const TBytes& t : tracks) {
    const TBytes c = Chunk("MTrk", t);
    header.insert(header.end(), c.begin(), c.end());
  }
  return header;
}

TBytes Plus(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MidiCheck, GoodFilesPassAndAWrappedOneIsFoundInItsDataChunk) {
  EXPECT_TRUE(CheckMidi(Midi({GoodTrack})).Ok);
  // Running status, a system-exclusive message, an unknown chunk, a text
  // event and bytes left after the end of the track are all fine.
  const TBytes busy = {0x00, 0x90, 0x40, 0x40, 0x10, 0x40, 0x00, 0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7, 0x00, 0xFF, 0x01,
                       0x02, 'h',  'i',  0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00, 0x00, 0x00};
  // The unknown chunk comes after the tracks here and between header and tracks in the next line,
  // where Midi gets an empty header because one is already in front.
  EXPECT_TRUE(CheckMidi(Plus(Midi({busy, GoodTrack}, Header(2)), Chunk("XFIH", {1, 2, 3}))).Ok);
  EXPECT_TRUE(CheckMidi(Plus(Plus(Header(2), Chunk("XFIH", {1})), Midi({GoodTrack, GoodTrack}, {}))).Ok);

  const TBytes smf = Midi({GoodTrack});
  // The size of the data chunk is written as one byte, which is enough for this file: 14 + 8 + 16
  // = 38. The RIFF size stays 0 and the file still has to pass.
  TBytes rmid = {
      'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', static_cast<std::uint8_t>(smf.size()),
      0,   0,   0};
  rmid.insert(rmid.end(), smf.begin(), smf.end());
  const TMidiCheck wrapped = CheckMidi(rmid);
  ASSERT_TRUE(wrapped.Ok) << wrapped.Problem;
  // 12 bytes of RIFF, size and RMID, then 8 of the data chunk's name and size, come before the
  // MIDI file.
  EXPECT_EQ(wrapped.Offset, 20u);
  EXPECT_EQ(wrapped.Length, smf.size());
}

TEST(MidiCheck, EveryFileCutShortFails) {
  const TBytes good = Midi({GoodTrack, GoodTrack}, Header(2));
  // The whole file is 62 bytes. A cut at 38 falls exactly between the two tracks and leaves only
  // sound chunks, so there the header's count of 2 has to give it away.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_FALSE(CheckMidi(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size))).Ok) << size;
}

TEST(MidiCheck, EachDamageIsNamed) {
  // Closes the events with a proper end of track, so that the damage in them is the only fault.
  // Cases about the ending itself write their track without it.
  auto track = [](TBytes events) { return Plus(std::move(events), {0x00, 0xFF, 0x2F, 0x00}); };
  struct TCase {
    TBytes file;
    const char* problem;
  };
  // The last case adds nine deltas of FF FF FF 7F, the largest four-byte value, 2^28 - 1. Eight of
  // them make 2147483640, still 8 below 2^31, and the ninth goes over.
  const std::vector<TCase> cases = {
      {{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "a RIFF file without an RMID data chunk"},
      {Midi({GoodTrack}, Chunk("MThd", {0, 1, 0, 1, 0x01, 0xE0, 0, 0})), "the header's length is not 6"},
      {Midi({GoodTrack}, Chunk("MThd", {0, 3, 0, 1, 0x01, 0xE0})), "a format other than 0, 1 or 2"},
      {Midi({}, Header(0)), "a track count outside 1..127"},
      {Midi({GoodTrack}, Chunk("MThd", {0, 1, 1, 1, 0x01, 0xE0})), "a track count outside 1..127"},
      {Midi({GoodTrack}, Chunk("MThd", {0, 1, 0, 1, 0xE7, 0x28})), "SMPTE timing"},
      {Midi({GoodTrack}, Chunk("MThd", {0, 1, 0, 1, 0, 0})), "a division of 0"},
      {Midi({GoodTrack}, Header(2)), "fewer tracks than the header counts"},
      {Plus(Header(), Chunk("MT\x01k", GoodTrack)), "a chunk without a name"},
      {Midi({{0x00, 0x90, 0x40, 0x40}}), "a track has no end of track"},
      {Midi({track({0x00, 0x40, 0x40})}), "a data byte without a status"},
      {Midi({track({0x00, 0xFF, 0x01, 0x00, 0x00, 0x40, 0x40})}), "a data byte without a status"},
      {Midi({track({0x00, 0x90, 0x40, 0xC0})}), "a data byte of 128 or more"},
      {Midi({track({0x00, 0xF7, 0x01, 0x00})}), "a system common or real-time status byte"},
      {Midi({track({0x00, 0xF8})}), "a system common or real-time status byte"},
      {Midi({track({0x00, 0xF0, 0x7F, 0x01})}), "a system-exclusive message runs past its track"},
      {Midi({track({0x00, 0xFF, 0x03, 0x40, 'n'})}), "a meta event runs past its track"},
      {Midi({{0x00, 0xFF, 0x2F, 0x01, 0x00}}), "a meta event of the wrong length"},
      {Midi({track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})}), "a meta event of the wrong length"},
      {Midi({track({0x00, 0xFF, 0x58, 0x03, 4, 2, 24})}), "a meta event of the wrong length"},
      {Midi({track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0})}), "a tempo of 0"},
      {Midi({track({0x81, 0x82, 0x83, 0x84, 0x05, 0x90, 0x40, 0x40})}), "a delta time is cut off or longer"},
      {Midi({track({0x00, 0xF0, 0x81, 0x82, 0x83, 0x84, 0x05})}), "a system-exclusive length"},
      {Midi({track({0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF,
                    0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F,
                    0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40,
                    0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00})}),
       "a track longer than 2^31 ticks"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TMidiCheck c = CheckMidi(cases[i].file);
    EXPECT_FALSE(c.Ok) << "case " << i;
    EXPECT_NE(c.Problem.find(cases[i].problem), std::string::npos) << "case " << i << ": " << c.Problem;
  }
  // Damage deep inside a long file is found too: bit flips behind the header.
  TBytes flipped = Midi({GoodTrack});
  // Byte 24 is the third byte of the track, after 14 of header and 8 of chunk head. It is the
  // program number, and the flip turns 0 into 128, which no data byte may be.
  flipped[24] ^= 0x80;
  EXPECT_FALSE(CheckMidi(flipped).Ok);
}

}  // namespace
}  // namespace tabi::platform
