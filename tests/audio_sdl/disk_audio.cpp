// The disk capture and the test sound files.
#include "disk_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace tabi::testing {

namespace fs = std::filesystem;

// Catches the mixer's output in a file, measures it, and writes the sounds to be played. A
// TDiskCapture must exist before the mixer, because it picks the driver and file through
// environment variables that SDL reads when it opens the audio. Mark then notes the file size,
// WaitFor polls until it has grown enough, and Read returns the samples from the mark on. LevelsOf
// and SoundingLevels reduce those samples to one RMS value per side.
fs::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // A slash, as in the names of parameterised tests, would otherwise split the name into nested
  // folders.
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path folder = fs::path(TABI_BINARY_DIR) / "test_audio_sdl" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TDiskCapture::TDiskCapture(const fs::path& folder) : file_(folder / "capture.raw") {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  // A few milliseconds per mix instead of real time: the tests hear seconds fast.
  setenv("SDL_DISKAUDIODELAY", "2", 1);
}

std::uintmax_t TDiskCapture::Size() const {
  std::error_code ec;
  const auto size = fs::file_size(file_, ec);
  // A file that does not exist yet counts as empty, so a mark set that early is 0.
  return ec ? 0 : size;
}

void TDiskCapture::Mark() { mark_ = Size(); }

bool TDiskCapture::WaitFor(double seconds, int rate) const {
  // A frame is two 16-bit samples, 4 bytes: half a second at 44100 is 22050 frames or 88200 bytes.
  // The rate has to be the one the device writes at.
  const auto wanted = mark_ + static_cast<std::uintmax_t>(seconds * rate) * 4;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Size() < wanted) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::vector<std::int16_t> TDiskCapture::Read() const {
  std::ifstream in(file_, std::ios::binary);
  // Rounds the mark down to a whole frame, for example 4099 to 4096. Starting inside a frame would
  // swap the sides or split a sample.
  in.seekg(static_cast<std::streamoff>(mark_ & ~std::uintmax_t{3}));
  std::vector<std::int16_t> frames;
  std::int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) frames.push_back(sample);
  // The file may end in the middle of a frame; a left sample without its right one is dropped.
  if (frames.size() % 2) frames.pop_back();
  return frames;
}

TLevels LevelsOf(const std::vector<std::int16_t>& frames, double from, double to, int rate) {
  const std::size_t count = frames.size() / 2;
  const auto first = std::min(count, static_cast<std::size_t>(from * rate));
  const auto last = std::min(count, static_cast<std::size_t>(to * rate));
  // Both ends are held to the frames present, so a range beyond the end is empty and gives zero
  // levels instead of a division by zero.
  if (last <= first) return {};
  double left = 0, right = 0;
  for (std::size_t i = first; i < last; ++i) {
    left += double(frames[2 * i]) * frames[2 * i];
    right += double(frames[2 * i + 1]) * frames[2 * i + 1];
  }
  const double n = static_cast<double>(last - first);
  return {std::sqrt(left / n), std::sqrt(right / n)};
}

TLevels SoundingLevels(const std::vector<std::int16_t>& frames) {
  // With nothing but silence, first stays at its large start value and last at 0, which the check
  // below takes as no sound.
  std::size_t first = frames.size(), last = 0;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i] != 0) {
      first = std::min(first, i / 2);
      last = i / 2 + 1;
    }
  if (last <= first) return {};
  // The rate cancels out, since LevelsOf multiplies by the same default. A capture made at 22050
  // is therefore measured over the right frames too.
  return LevelsOf(frames, double(first) / CaptureRate, double(last) / CaptureRate);
}

namespace {

void Put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, std::uint16_t(v & 0xFFFF));
  Put16(out, std::uint16_t(v >> 16));
}

}  // namespace

void WriteToneWave(const fs::path& file, double seconds, double amplitude) {
  const auto samples = static_cast<std::uint32_t>(seconds * CaptureRate);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 36 bytes of headers plus two per sample.
  // A tone of 0.3 seconds has 13230 samples, so 26496 is written.
  Put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, CaptureRate);
  Put32(out, CaptureRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i)
    Put16(out,
          std::uint16_t(std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 1000 * i / CaptureRate)))));
}

void WriteMidiTrack(const fs::path& file) {
  // Division 480 at the default 120 beats a minute: 480 ticks are half a second.
  const unsigned char track[] = {
      0x00, 0xC0, 0x00,              // piano
      0x00, 0x90, 0x48, 0x64,        // note on
      0x83, 0x60, 0x80, 0x48, 0x00,  // 480 ticks later: note off
      0x83, 0x60, 0xFF, 0x2F, 0x00,  // 480 ticks later: end of track
  };
  std::ofstream out(file, std::ios::binary);
  // Format 0, one track, and 0x01E0 for a division of 480. The track length fills only the last of
  // its four bytes, so the track has to stay below 256 bytes; it has 17 now.
  const unsigned char header[] = {'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
                                  1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, sizeof track};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(track), sizeof track);
}

bool HaveFfmpeg() { return std::system("ffmpeg -version > /dev/null 2>&1") == 0; }

bool EncodeTone(const fs::path& file, const std::string& codec, double seconds) {
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) + " -ac 2 -c:a " +
      codec + " '" + file.string() + "'";
  // Success needs both a zero exit status and the file on disk.
  return std::system(command.c_str()) == 0 && fs::exists(file);
}

}  // namespace tabi::testing
