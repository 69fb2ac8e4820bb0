// The real mixer on SDL's disk driver: waves, pan, volume, busy channels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "audio/sound_effects.h"
#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TDiskCapture;

// Plays sounds through the SDL mixer into a disk file and measures what was written. The capturing
// tests make a folder and its waves, then the TDiskCapture, and only then the mixer, since the
// capture decides which driver SDL opens. They mark the file, play, and wait until enough output
// has arrived. Levels are compared in decibels with the RMS of the tone itself. The remaining
// checks cover busy channels, files that must be refused and a machine without a sound device.
double Decibels(double level, double reference) { return 20 * std::log10(level / reference); }

TEST(SdlMixer, PanAndVolumePlaceASoundAsTheSettingsSay) {
  struct Case {
    std::int32_t x, pan, volume, seFormat;
    double leftDb, rightDb;  // relative to the wave itself
  };
  // Panning turns down the far side only, and volume turns down both. In the last case Pan gives
  // (60 - 160) * 10 = -1000, so 10 dB off the right, and Volume 3 takes 10 dB off each side: -10
  // and -20.
  const Case cases[] = {
      {160, 2, 5, 0, 0, 0},     {0, 5, 5, 0, 0, -16},  // far left: the right side 16 dB down
      {319, 5, 5, 0, -15.9, 0},                        // far right
      {0, 0, 1, 0, -20, -20},                          // Pan 0 centres; Volume 1 is 20 dB down
      {60, 5, 3, 5, -10, -20},                         // after a change of device format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + " Pan " + std::to_string(c.pan) + " Volume " + std::to_string(c.volume) +
                 " SEFormat " + std::to_string(c.seFormat));
    const fs::path folder = testing::TestFolder();
    testing::WriteToneWave(folder / "tone.wav", 0.3, 0.5);
    TDiskCapture capture(folder);
    std::string error;
    {
      // The inner scope destroys the mixer before the capture is read, so the file is complete by
      // then.
      auto mixer = platform::MakeSdlMixer();
      ASSERT_TRUE(mixer->Active());
      ASSERT_TRUE(mixer->LoadWave(SoundHansyav, (folder / "tone.wav").string(), error)) << error;
      // Set after the wave was loaded, so a wave has to survive the change of format and still
      // play at the right level.
      mixer->SetSoundFormat(c.seFormat);
      TSettings settings;
      settings.Pan = c.pan;
      settings.Volume = c.volume;
      TSoundState state;
      // Marked after the format change, which leaves out what the device wrote before the sound.
      capture.Mark();
      PlaySound(state, settings, *mixer, SoundHansyav, c.x);
      // Format 5 writes 22050 frames a second, so half a second is 44100 bytes. The wait leaves
      // room for the 0.3 second tone.
      const int rate = c.seFormat == 5 ? 22050 : testing::CaptureRate;
      ASSERT_TRUE(capture.WaitFor(0.5, rate));
    }
    const auto levels = testing::SoundingLevels(capture.Read());
    // The RMS of a sine is its peak divided by the square root of two: 16383.5 becomes about
    // 11585.
    const double reference = 0.5 * 32767 / std::sqrt(2.0);
    EXPECT_NEAR(Decibels(levels.Left, reference), c.leftDb, 0.6);
    EXPECT_NEAR(Decibels(levels.Right, reference), c.rightDb, 0.6);
  }
}

// Eight loud sounds started in one frame add up to far more than full scale:
// the mixer holds them under it, then lets a lone sound through at its level.
TEST(SdlMixer, SoundsPlayedTogetherDoNotClip) {
  const fs::path folder = testing::TestFolder();
  testing::WriteToneWave(folder / "loud.wav", 0.3, 0.9);
  testing::WriteToneWave(folder / "tone.wav", 0.3, 0.5);
  TDiskCapture capture(folder);
  {
    auto mixer = platform::MakeSdlMixer();
    ASSERT_TRUE(mixer->Active());
    std::string error;
    ASSERT_TRUE(mixer->LoadWave(SoundBreak2v, (folder / "loud.wav").string(), error)) << error;
    ASSERT_TRUE(mixer->LoadWave(SoundHansyav, (folder / "tone.wav").string(), error)) << error;
    TSettings settings;
    TSoundState state;
    capture.Mark();
    // Eight tones at 0.9 add up to 7.2 times full scale. They share one phase because they start
    // together, so their peaks coincide.
    for (int i = 0; i < 8; ++i) PlaySound(state, settings, *mixer, SoundBreak2v, 160);
    ASSERT_TRUE(capture.WaitFor(0.8));
    PlaySound(state, settings, *mixer, SoundHansyav, 160);
    // Both waits count from the same mark, so this one leaves the lone tone 0.5 seconds after the
    // first 0.8.
    ASSERT_TRUE(capture.WaitFor(1.3));
  }
  const auto frames = capture.Read();
  // 2 * 44100 * 6 / 10 is 52920 samples, the first 0.6 seconds. The loud tones last 0.3 seconds
  // and the lone one starts after 0.8, so the cut falls in the silence between them.
  const auto loudFrames = std::vector<std::int16_t>(frames.begin(), frames.begin() + 2 * 44100 * 6 / 10);
  int peak = 0;
  for (const std::int16_t s : loudFrames) peak = std::max(peak, std::abs(int{s}));
  EXPECT_LT(peak, 32000) << "clipped";
  // The lower bound catches a mixer that avoids clipping simply by playing everything too quietly.
  EXPECT_GT(peak, 26000) << "turned down too far";
  const auto lone =
      testing::SoundingLevels(std::vector<std::int16_t>(frames.begin() + 2 * 44100 * 6 / 10, frames.end()));
  const double reference = 0.5 * 32767 / std::sqrt(2.0);
  // The gain must have recovered by now: the lone tone may differ from its own level by 0.3 dB at
  // most.
  EXPECT_NEAR(Decibels(lone.Left, reference), 0, 0.3);
}

// In every device format, 8 bits as well as 16.
TEST(SdlMixer, AChannelIsBusyWhilePlayingAndFreeAsSoonAsTheSoundEnds) {
  for (std::int32_t seFormat : {0, 1, 3, 4}) {
    SCOPED_TRACE("SEFormat " + std::to_string(seFormat));
    const fs::path folder = testing::TestFolder();
    testing::WriteToneWave(folder / "short.wav", 0.2, 0.3);
    TDiskCapture capture(folder);
    auto mixer = platform::MakeSdlMixer();
    ASSERT_TRUE(mixer->Active());
    std::string error;
    ASSERT_TRUE(mixer->LoadWave(0, (folder / "short.wav").string(), error)) << error;
    mixer->SetSoundFormat(seFormat);
    EXPECT_FALSE(mixer->ChannelBusy(0));  // holds no wave yet
    mixer->AssignWave(0, 0);
    // A channel that holds a wave but was not started is still idle.
    EXPECT_FALSE(mixer->ChannelBusy(0));
    TSettings settings;
    settings.Priority = false;
    TSoundState state;
    capture.Mark();
    PlaySound(state, settings, *mixer, SoundChoicev, 160);
    // With Priority off this sound looks for an idle channel. It lands on channel 1 only if
    // channel 0 counts as busy from the moment it was started, before its sound has been written
    // out.
    PlaySound(state, settings, *mixer, SoundChoicev, 160);
    EXPECT_TRUE(mixer->ChannelBusy(0));
    EXPECT_TRUE(mixer->ChannelBusy(1));
    EXPECT_FALSE(mixer->ChannelBusy(2));
    mixer->StopChannel(1);
    // A stop frees the channel at once, without waiting for the wave's length to pass.
    EXPECT_FALSE(mixer->ChannelBusy(1));
    // Waiting as for 44.1 kHz 16 bits is long enough at any smaller format.
    ASSERT_TRUE(capture.WaitFor(0.4));
    // The 0.2 second sound is over well within the wait, so the channel must be free without a
    // stop, and the next play takes it again.
    EXPECT_FALSE(mixer->ChannelBusy(0));
    PlaySound(state, settings, *mixer, SoundChoicev, 160);
    EXPECT_TRUE(mixer->ChannelBusy(0));
  }
}

TEST(SdlMixer, OnlyAValidRiffWaveLoads) {
  const fs::path folder = testing::TestFolder();
  testing::WriteToneWave(folder / "good.wav", 0.1, 0.5);
  std::ofstream(folder / "text.wav") << "this is not a wave at all";
  // The explicit length of 16 keeps the zero bytes, which would otherwise end the string. The file
  // is a proper RIFF start with the wrong form type.
  std::ofstream(folder / "avi.wav", std::ios::binary) << std::string("RIFF\x10\0\0\0AVI LIST", 16);
  std::ofstream(folder / "empty.wav");
  {
    std::ifstream good(folder / "good.wav", std::ios::binary);
    std::string bytes(44, '\0');
    // The format chunk's data runs from byte 20 to 36, so a cut at 30 leaves it incomplete.
    good.read(bytes.data(), 30);  // header cut short inside the format chunk
    std::ofstream(folder / "cut.wav", std::ios::binary) << bytes.substr(0, 30);
  }
  TDiskCapture capture(folder);
  auto mixer = platform::MakeSdlMixer();
  ASSERT_TRUE(mixer->Active());
  const std::pair<const char*, bool> cases[] = {{"good.wav", true},   {"text.wav", false}, {"avi.wav", false},
                                                {"empty.wav", false}, {"cut.wav", false},  {"none.wav", false}};
  for (const auto& [name, valid] : cases) {
    std::string error;
    EXPECT_EQ(mixer->LoadWave(3, (folder / name).string(), error), valid) << name;
    if (!valid) {
      // The message has to name the file, so that a player can tell which one is bad.
      EXPECT_NE(error.find(name), std::string::npos) << error;
    }
  }
  std::string error;
  // This file loaded above, so the refusal can only come from the index: MixerWaves itself is
  // already out of range.
  EXPECT_FALSE(mixer->LoadWave(platform::MixerWaves, (folder / "good.wav").string(), error));
}

// No device at all: the mixer and the player stay inactive and every call is harmless.
TEST(SdlMixer, WithoutASoundDeviceEverythingIsSilentAndHarmless) {
  // SDL knows no driver of this name, so no device opens. It must be set before the mixer and
  // player are made.
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  const fs::path folder = testing::TestFolder();
  testing::WriteMidiTrack(folder / "title.mid");
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  EXPECT_FALSE(mixer->Active());
  std::string error;
  // An inactive mixer reports success even for a missing file, so LoadSounds passes below and a
  // machine without sound is not stopped by its waves.
  EXPECT_TRUE(mixer->LoadWave(0, (folder / "missing.wav").string(), error));
  EXPECT_TRUE(LoadSounds(*mixer, folder.string() + "/", error));
  mixer->SetSoundFormat(6);
  EXPECT_FALSE(mixer->Active());
  TSettings settings;
  TSoundState state;
  // Runs from -1 to 8 to include the numbers just outside the channels 0..7.
  for (std::int32_t c = -1; c <= 8; ++c) {
    mixer->AssignWave(c, 0);
    mixer->SetChannelPan(c, 5000);
    mixer->SetChannelVolume(c, -100);
    mixer->RestartChannel(c);
    EXPECT_FALSE(mixer->ChannelBusy(c));
    mixer->StopChannel(c);
    PlaySound(state, settings, *mixer, SoundEnterv, 100);
  }
  // The MIDI file exists and is well formed, so the false comes from the missing device.
  EXPECT_FALSE(player->Play((folder / "title.mid").string(), true));
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(player->TakeCompletion());
  player->Stop();
  // The environment belongs to the whole process, so the driver name is removed before other tests
  // run.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tabi
