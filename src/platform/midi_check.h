// The structure check a MIDI file passes before the synthesizer sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tabi::platform {

struct TMidiCheck {
  bool Ok = false;
  std::string Problem;  // what is wrong, when not Ok
  // The Standard MIDI File within the bytes: all of them, or the "data"
  // chunk of a RIFF RMID wrapper.
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

// Checks a whole MIDI file the way the synthesizer will read it, and more
// strictly: the "MThd" header (length 6, format 0..2, 1..127 tracks, a
// division in ticks), every chunk's length inside the file, and in each of
// the tracks every event inside its chunk (delta times and lengths of at most
// four bytes, running status only after a channel message, data bytes below
// 128, no system common or real-time status, meta events of their fixed
// lengths, a tempo above 0) up to an end of track, within 2^31 ticks. A synthesizer handed a
// file that fails here can spin for ever in the audio thread.
TMidiCheck CheckMidi(std::span<const std::uint8_t> file);

}  // namespace tabi::platform
