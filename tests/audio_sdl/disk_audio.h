// What the real mixer plays, caught by SDL's disk audio driver, and the
// little sound files the tests make for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tabi::testing {

constexpr int CaptureRate = 44100;  // the mixer's default format: 16-bit stereo

// A folder of its own per test, emptied first.
std::filesystem::path TestFolder();

// Routes the next mixer to a file (SDL_AUDIODRIVER=disk) and reads it back.
class TDiskCapture {
 public:
  explicit TDiskCapture(const std::filesystem::path& folder);
  // Where the sound of interest starts: what was written so far is skipped.
  void Mark();
  // Waits until seconds of sound were written after the mark (at most a
  // generous while, so a stuck device fails the test instead of hanging it).
  bool WaitFor(double seconds, int rate = CaptureRate) const;
  // After the mixer is gone: the 16-bit stereo frames from the mark on.
  std::vector<std::int16_t> Read() const;

 private:
  std::uintmax_t Size() const;
  std::filesystem::path file_;
  std::uintmax_t mark_ = 0;
};

struct TLevels {
  double Left = 0, Right = 0;  // RMS, full scale 32768
};

// RMS of each side over [from, to) seconds of interleaved stereo.
TLevels LevelsOf(const std::vector<std::int16_t>& frames, double from, double to, int rate = CaptureRate);
// RMS of each side over the part where anything sounds.
TLevels SoundingLevels(const std::vector<std::int16_t>& frames);

// A mono 16-bit RIFF WAVE file with a sine tone.
void WriteToneWave(const std::filesystem::path& file, double seconds, double amplitude);
// A standard MIDI file: one piano note of half a second, track one second.
void WriteMidiTrack(const std::filesystem::path& file);
// An MP3 or WMA file of a tone made with Debian's ffmpeg; false without it.
bool EncodeTone(const std::filesystem::path& file, const std::string& codec, double seconds);
bool HaveFfmpeg();

}  // namespace tabi::testing
