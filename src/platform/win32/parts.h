// The parts the Win32 backend is made of, each in its own file.
#pragma once

#include <memory>

#include "platform/mixer.h"
#include "platform/music.h"
#include "platform/text.h"
#include "platform/win32/window.h"

namespace tabi::platform::win32 {

// GDI text with a Japanese font of the system.
std::unique_ptr<TTextService> MakeTextService();
// The wave output device; an inactive mixer when there is none.
std::unique_ptr<TMixer> MakeMixer();
// MCI: MIDI through the sequencer, MP3 and WMA through the media player device;
// the end of a track is told to the window.
std::unique_ptr<TMusicPlayer> MakeMusicPlayer(TWindow& window);

}  // namespace tabi::platform::win32
