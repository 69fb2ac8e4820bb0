// Sound on the wave output device: the game's own mixer (soft_mixer.h) fed
// from a thread of its own, a few short buffers ahead of the device.
#include "platform/win32/windows_api.h"
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <thread>

#include "platform/file_io.h"
#include "platform/soft_mixer.h"
#include "platform/wave.h"
#include "platform/win32/parts.h"

namespace tabi::platform::win32 {
namespace {

// Opens the default wave output device in 16-bit or unsigned 8-bit stereo and keeps it fed from
// one thread. LoadWave decodes a file into the device's format, and SamplesOf hands those bytes to
// the base mixer. Feed has Mix fill each finished buffer and queues it again. A format change
// stops the thread, reopens the device and decodes the kept files anew. With no device the object
// stays inactive and loading quietly succeeds.
const TSoundFormat DefaultFormat = SoundFormatOf(0);

// Four buffers of about 23 ms put the mix some 93 ms ahead of the device at most; more would delay
// sounds, fewer would leave less slack for a late thread.
constexpr std::size_t Buffers = 4;
// About 23 ms a buffer at any rate: a click is heard within a few frames.
constexpr std::int32_t BufferFrames(std::int32_t rate) { return rate * 1024 / 44100; }

struct TWave {
  std::vector<std::uint8_t> File;     // kept to convert again after a format change
  std::vector<std::uint8_t> Samples;  // in the device's format
};

// The device handles, format and buffers change only while the sound thread is not running:
// OpenDevice sets them before starting it, CloseDevice joins it before clearing them. stopping_ is
// written while the thread runs, so it is atomic.
class TWin32Mixer final : public TSoftMixer {
 public:
  TWin32Mixer() { active_ = OpenDevice(DefaultFormat); }
  ~TWin32Mixer() override { CloseDevice(); }
  TWin32Mixer(const TWin32Mixer&) = delete;
  TWin32Mixer& operator=(const TWin32Mixer&) = delete;

  bool Active() const override { return active_; }

  bool LoadWave(std::int32_t index, const std::string& path, std::string& error) override {
    if (!active_) return true;
    if (index < 0 || index >= MixerWaves) {
      error = "wave number out of range: " + path;
      return false;
    }
    // Decoded into a local first, so a missing or damaged file leaves the slot's previous wave as
    // it was.
    TWave loaded;
    try {
      loaded.File = ReadWholeFile(path, MaxWaveFileSize);
    } catch (const EInOutError& e) {
      error = e.what();
      return false;
    }
    std::string why;
    if (!DecodeWave(loaded.File, format_.Rate, format_.Unsigned8, loaded.Samples, why)) {
      error = "damaged wave file " + path + " (" + why + ")";
      return false;
    }
    TWave& wave = waves_[static_cast<std::size_t>(index)];
    // The mixer may hold the address SamplesOf gave it, and the assignment below frees that
    // memory, so the old samples are silenced first.
    Silence(wave.Samples.data());
    wave = std::move(loaded);
    return true;
  }

  void SetSoundFormat(std::int32_t seFormat) override {
    if (!active_) return;
    const TSoundFormat wanted = SoundFormatOf(seFormat);
    if (wanted == format_) return;
    CloseDevice();
    // The fallback may open another format than the one asked for, so the waves below are
    // converted to format_, not to wanted. If both fail, the mixer stays inactive and later calls
    // return at once.
    active_ = OpenDevice(wanted) || OpenDevice(DefaultFormat);
    if (!active_) return;
    for (TWave& wave : waves_) {
      std::string ignored;
      if (!wave.File.empty() && !DecodeWave(wave.File, format_.Rate, format_.Unsigned8, wave.Samples, ignored))
        wave.Samples.clear();
    }
  }

 protected:
  TSamples SamplesOf(std::int32_t wave) const override {
    const std::vector<std::uint8_t>& s = waves_[static_cast<std::size_t>(wave)].Samples;
    return s.empty() ? TSamples{} : TSamples{s.data(), static_cast<std::uint32_t>(s.size())};
  }

 private:
  bool OpenDevice(TSoundFormat format) {
    WAVEFORMATEX wf{};
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = 2;
    wf.nSamplesPerSec = static_cast<DWORD>(format.Rate);
    wf.wBitsPerSample = format.Unsigned8 ? 8 : 16;
    wf.nBlockAlign = static_cast<WORD>(wf.nChannels * wf.wBitsPerSample / 8);
    wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
    ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (ready_ == nullptr) return false;
    if (waveOutOpen(&device_, WAVE_MAPPER, &wf, reinterpret_cast<DWORD_PTR>(ready_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
      CloseHandle(ready_);
      ready_ = nullptr;
      device_ = nullptr;
      return false;
    }
    format_ = format;
    StartMixing(format.Rate, format.Unsigned8);
    // At 44100 Hz in 16-bit stereo: 1024 frames of 4 bytes, 4096 bytes a buffer.
    const std::size_t bytes = static_cast<std::size_t>(BufferFrames(format.Rate)) * wf.nBlockAlign;
    for (std::size_t i = 0; i < Buffers; ++i) {
      memory_[i].assign(bytes, 0);
      headers_[i] = WAVEHDR{};
      headers_[i].lpData = reinterpret_cast<LPSTR>(memory_[i].data());
      headers_[i].dwBufferLength = static_cast<DWORD>(bytes);
      waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
      headers_[i].dwFlags |= WHDR_DONE;  // free for the first mix
    }
    stopping_ = false;
    thread_ = std::thread([this] { Feed(); });
    return true;
  }

  void CloseDevice() {
    if (device_ == nullptr) return;
    // Set before the event, so that Feed wakes at once and finds it true.
    stopping_ = true;
    SetEvent(ready_);
    thread_.join();
    // Comes after the join, or Feed could queue a buffer again. The reset gives back buffers still
    // queued, which could otherwise be neither unprepared nor closed.
    waveOutReset(device_);
    for (WAVEHDR& h : headers_) waveOutUnprepareHeader(device_, &h, sizeof(WAVEHDR));
    waveOutClose(device_);
    CloseHandle(ready_);
    device_ = nullptr;
    ready_ = nullptr;
    SilenceAll();
    active_ = false;
  }

  // The sound thread: every buffer the device has finished is mixed again and queued.
  void Feed() {
    while (!stopping_) {
      for (WAVEHDR& h : headers_) {
        if ((h.dwFlags & WHDR_DONE) == 0) continue;
        // Unsigned 8-bit samples rest at 0x80, 16-bit ones at 0.
        const std::uint8_t silence = format_.Unsigned8 ? 0x80 : 0;
        auto* data = reinterpret_cast<std::uint8_t*>(h.lpData);
        std::fill(data, data + h.dwBufferLength, silence);
        Mix(data, static_cast<std::int32_t>(h.dwBufferLength), 0);
        // Cleared before the write: the device sets it again when done, and clearing it afterwards
        // could wipe that out.
        h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        waveOutWrite(device_, &h, sizeof(WAVEHDR));
      }
      // One signal can stand for several finished buffers, which is why the loop looks at every
      // header. The timeout repeats the check even without a signal.
      WaitForSingleObject(ready_, 100);
    }
  }

  bool active_ = false;
  TSoundFormat format_ = DefaultFormat;
  std::array<TWave, MixerWaves> waves_{};
  HWAVEOUT device_ = nullptr;
  HANDLE ready_ = nullptr;
  std::array<WAVEHDR, Buffers> headers_{};
  std::array<std::vector<std::uint8_t>, Buffers> memory_{};
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<TMixer> MakeMixer() { return std::make_unique<TWin32Mixer>(); }

}  // namespace tabi::platform::win32
