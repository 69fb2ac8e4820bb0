// The media player: one music file (MIDI, MP3, WMA) at a time.
#pragma once

#include <string>

namespace tabi::platform {

class TMusicPlayer {
 public:
  virtual ~TMusicPlayer() = default;
  // Opens and starts the file; false (and no music) when it cannot be opened.
  virtual bool Play(const std::string& path) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
  // True once after the track reached its end (set by the audio thread, read
  // by the next frame).
  virtual bool TakeCompletion() = 0;
};

}  // namespace tabi::platform
