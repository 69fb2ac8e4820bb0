// WMA (and anything else FFmpeg reads) decoded on the audio thread for Mix_HookMusic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tabi::platform {

class TWmaStream {
 public:
  // Decodes the file's bytes (kept by the stream) into that device format
  // (rate, SDL sample format, channels); null when they cannot be. A stream
  // that ends by itself sets *finished; a looped one starts over at once.
  static std::unique_ptr<TWmaStream> Open(std::vector<std::uint8_t> file, int rate, std::uint16_t sdlFormat,
                                          int channels, bool loop, std::atomic<bool>* finished);
  virtual ~TWmaStream() = default;
  // Fills len bytes of the device format; silence once the stream ended.
  // Runs on the audio thread.
  virtual void Fill(std::uint8_t* out, int len) = 0;
  virtual bool Ended() const = 0;
};

}  // namespace tabi::platform
