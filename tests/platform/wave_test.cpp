// RIFF WAVE files into the device's format: the PCM forms the game's sounds
// come in, resampling, and the files that must be refused.
#include "platform/wave.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tabi::platform {
namespace {

// Low byte first, as RIFF stores numbers, whatever the host's byte order. Bits above the lower 16
// are dropped.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
// Copies exactly four characters and no NUL, so a shorter tag needs padding, as in "fmt ".
void PutTag(std::vector<std::uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

// The defaults describe 16-bit mono PCM, so a test names only what differs. Designated
// initializers must follow the order of these fields.
struct TWaveSpec {
  std::uint16_t Tag = 1;
  std::uint16_t Channels = 1;
  std::uint32_t Rate = 22050;
  std::uint16_t Bits = 16;
  std::vector<std::uint8_t> Data;
  bool Extensible = false;
  bool DataFirst = false;
};

// The format body and the chunks are built before the file header, because each size field comes
// ahead of the bytes it counts.
std::vector<std::uint8_t> MakeWave(const TWaveSpec& w) {
  std::vector<std::uint8_t> fmt;
  Put16(fmt, w.Extensible ? 0xFFFE : w.Tag);
  Put16(fmt, w.Channels);
  Put32(fmt, w.Rate);
  // Bytes per second, then bytes per frame: the defaults give 22050 * 1 * 16 / 8 = 44100 and 2.
  Put32(fmt, w.Rate * w.Channels * w.Bits / 8);
  Put16(fmt, static_cast<std::uint16_t>(w.Channels * w.Bits / 8));
  Put16(fmt, w.Bits);
  if (w.Extensible) {
    // Counts the extension bytes after this field: 2 for the valid bits, 4 for the speaker mask
    // and 16 for the sub-format.
    Put16(fmt, 22);
    Put16(fmt, w.Bits);
    Put32(fmt, 0);
    Put16(fmt, w.Tag);  // the sub-format's first two bytes
    fmt.insert(fmt.end(), 14, 0);
  }
  std::vector<std::uint8_t> chunks;
  const auto add = [&](const char* tag, const std::vector<std::uint8_t>& body) {
    PutTag(chunks, tag);
    // The size leaves out the padding byte, so a reader has to round an odd size up to find the
    // next chunk.
    Put32(chunks, static_cast<std::uint32_t>(body.size()));
    chunks.insert(chunks.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) chunks.push_back(0);
  };
  add("LIST", {'x'});  // an odd-sized chunk to skip, with its padding byte
  if (w.DataFirst) add("data", w.Data);
  add("fmt ", fmt);
  if (!w.DataFirst) add("data", w.Data);
  std::vector<std::uint8_t> file;
  PutTag(file, "RIFF");
  // The 4 is the WAVE tag; the RIFF tag and this size field are not counted.
  Put32(file, static_cast<std::uint32_t>(chunks.size() + 4));
  PutTag(file, "WAVE");
  file.insert(file.end(), chunks.begin(), chunks.end());
  return file;
}

// Copies the bytes instead of casting the pointer, which keeps alignment and aliasing rules; an
// odd last byte is left out.
std::vector<std::int16_t> Samples16(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

TEST(Wave, MonoAndStereoPcmBecomeStereoFramesOfTheDevice) {
  std::vector<std::uint8_t> mono16;
  for (std::int16_t v : {1000, -2000, 3000}) Put16(mono16, static_cast<std::uint16_t>(v));
  std::vector<std::uint8_t> samples;
  std::string error;
  // The file's rate equals the device's, so the values must come through exactly, each one doubled
  // for the two sides.
  ASSERT_TRUE(DecodeWave(MakeWave({.Rate = 22050, .Data = mono16}), 22050, false, samples, error)) << error;
  EXPECT_EQ(Samples16(samples), (std::vector<std::int16_t>{1000, 1000, -2000, -2000, 3000, 3000}));

  // 8-bit stereo into 8-bit: the sides stay apart, the bytes as they were.
  ASSERT_TRUE(DecodeWave(MakeWave({.Channels = 2, .Rate = 11025, .Bits = 8, .Data = {0x80, 0xFF, 0x00, 0x40}}), 11025,
                         true, samples, error));
  EXPECT_EQ(samples, (std::vector<std::uint8_t>{0x80, 0xFF, 0x00, 0x40}));

  // 8-bit into 16-bit, in the extensible header.
  ASSERT_TRUE(
      DecodeWave(MakeWave({.Rate = 8000, .Bits = 8, .Data = {0xC0}, .Extensible = true}), 8000, false, samples, error))
      << error;
  // 8-bit samples are unsigned around 128: 0xC0 is 192, and (192 - 128) * 256 = 16384.
  EXPECT_EQ(Samples16(samples), (std::vector<std::int16_t>{16384, 16384}));
}

TEST(Wave, ADifferentRateIsResampledInAStraightLine) {
  std::vector<std::uint8_t> data;
  for (std::int16_t v : {0, 1000, 2000, 3000}) Put16(data, static_cast<std::uint16_t>(v));
  std::vector<std::uint8_t> samples;
  std::string error;
  ASSERT_TRUE(DecodeWave(MakeWave({.Rate = 11025, .Data = data}), 22050, false, samples, error));
  const std::vector<std::int16_t> s = Samples16(samples);
  ASSERT_EQ(s.size(), 16u);  // twice the frames, two sides each
  // Output frame i lies at source position i / 2: frame 1 is halfway between 0 and 1000. Frame 7,
  // at 3.5, is past the last sample and repeats 3000.
  const std::int16_t left[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(s[2 * i], left[i]) << "frame " << i;
}

TEST(Wave, WhatIsNoPcmWaveIsRefusedWithAReason) {
  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> File;
  };
  std::vector<std::uint8_t> notRiff = MakeWave({.Data = {0, 0}});
  notRiff[0] = 'X';
  std::vector<std::uint8_t> headerOnly = MakeWave({.Data = {}});
  // Keeps only the RIFF tag, the size and the WAVE tag.
  headerOnly.resize(12);
  const TCase cases[] = {
      {"not RIFF", notRiff},
      {"compressed", MakeWave({.Tag = 2, .Data = {0, 0}})},
      {"24-bit", MakeWave({.Bits = 24, .Data = {0, 0, 0}})},
      {"five channels", MakeWave({.Channels = 5, .Data = {0, 0}})},
      {"samples before format", MakeWave({.Data = {0, 0}, .DataFirst = true})},
      {"no chunks", headerOnly},
      {"empty", {}},
  };
  for (const TCase& c : cases) {
    // Fresh for each case, so that a reason left by an earlier one cannot satisfy the check.
    std::vector<std::uint8_t> samples;
    std::string error;
    EXPECT_FALSE(DecodeWave(c.File, 44100, false, samples, error)) << c.Name;
    EXPECT_FALSE(error.empty()) << c.Name;
  }
}

TEST(Wave, ADataChunkCutShortIsReadAsFarAsItGoes) {
  std::vector<std::uint8_t> data;
  for (std::int16_t v : {100, 200, 300}) Put16(data, static_cast<std::uint16_t>(v));
  std::vector<std::uint8_t> file = MakeWave({.Rate = 44100, .Data = data});
  // The data chunk comes last, so the cut falls in it while its size field still says 6. Three
  // bytes stay: the sample 100 and one byte of 200, which makes no whole frame and is dropped.
  file.resize(file.size() - 3);  // half the last frame and one more byte gone
  std::vector<std::uint8_t> samples;
  std::string error;
  ASSERT_TRUE(DecodeWave(file, 44100, false, samples, error)) << error;
  EXPECT_EQ(Samples16(samples), (std::vector<std::int16_t>{100, 100}));
}

}  // namespace
}  // namespace tabi::platform
