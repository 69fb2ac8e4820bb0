// What the mixer, which owns the sound device, tells the music player.
// The mixer opens SDL's audio itself; the music player plays through that
// device and plays nothing while there is none. Either may go first.
#pragma once

namespace tabi::platform {

// After the device opened: the MIDI and MP3 decoders and the soundfont.
void PrepareMusicDecoders();
// Before the device closes: the music player lets go of its track.
void ReleaseMusicDevice();

}  // namespace tabi::platform
