// The media player: one music file (MIDI, MP3, WMA) at a time.
#pragma once

#include <cstdint>
#include <string>

namespace tabi::platform {

// Called from the main thread only. Without a sound device nothing opens.
class TMusicPlayer {
 public:
  virtual ~TMusicPlayer() = default;
  // Stops what plays, then opens and starts the file from its beginning;
  // looped gaplessly by the player itself when loop is set. False (and no
  // music) when the file cannot be opened or there is no sound device.
  virtual bool Play(const std::string& path, bool loop) = 0;
  // Stops the music; this is no completion.
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
  // True once after a track played without loop reached its end by itself
  // (noted by the audio thread, taken by the next frame). A stop or a new
  // Play clears it.
  virtual bool TakeCompletion() = 0;
  // The loudness of what plays and of what plays later, 0 to 100 percent.
  virtual void SetVolume(std::int32_t /*percent*/) {}
};

}  // namespace tabi::platform
