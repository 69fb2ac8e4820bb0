// The real music player on SDL's disk driver: MIDI, MP3 and WMA sound and loop.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/background_music.h"
#include "disk_audio.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TDiskCapture;

constexpr double Audible = 100;  // RMS of 32768: about -50 dB

// Makes the one-second track of that kind in the folder; false to skip.
bool MakeTrack(const fs::path& file) {
  if (file.extension() == ".mid") {
    testing::WriteMidiTrack(file);
    return true;
  }
  if (!testing::HaveFfmpeg()) return false;
  return testing::EncodeTone(file, file.extension() == ".mp3" ? "libmp3lame" : "wmav2", 1.0);
}

double Loudest(const testing::TLevels& l) { return std::max(l.Left, l.Right); }

class SdlMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlMusic, ATrackSoundsAndLoopsThroughTheGamesRules) {
  const fs::path folder = testing::TestFolder();
  fs::create_directories(folder / "midi");
  if (!MakeTrack(folder / "midi" / (std::string("title") + GetParam()))) GTEST_SKIP() << "no ffmpeg";
  TDiskCapture capture(folder);
  {
    auto mixer = platform::MakeSdlMixer();
    auto player = platform::MakeSdlMusicPlayer();
    ASSERT_TRUE(mixer->Active());
    TSettings settings;
    settings.BGM = 1;
    TMusicState state;
    PlayMusic(state, settings, *player, folder.string() + "/" + TrackTitle);
    // Opening (the soundfont above all) takes a while; the track starts after it.
    capture.Mark();
    ASSERT_TRUE(state.MusicOn);
    ASSERT_TRUE(capture.WaitFor(6.0));
    for (int i = 0; i < 3; ++i) MusicFrame(state, *player);
    EXPECT_TRUE(player->Playing());
    EXPECT_FALSE(player->TakeCompletion());  // the player loops by itself
  }
  const auto frames = capture.Read();
  // A single pass of the one-second track would be long silent by then.
  for (double from : {0.0, 1.0, 4.0, 5.0})
    EXPECT_GT(Loudest(testing::LevelsOf(frames, from, from + 1.0)), Audible) << "at " << from << " s";
  // The tone tracks go round without a gap (the MIDI track has rests of its own).
  if (std::string(GetParam()) == ".mid") return;
  double quietest = 1e9;
  for (double from = 0.1; from < 5.9; from += 0.01)
    quietest = std::min(quietest, Loudest(testing::LevelsOf(frames, from, from + 0.02)));
  EXPECT_GT(quietest, Audible);
}

TEST_P(SdlMusic, ATrackPlayedOnceReportsItsEndOnce) {
  const fs::path folder = testing::TestFolder();
  const fs::path track = folder / (std::string("game1") + GetParam());
  if (!MakeTrack(track)) GTEST_SKIP() << "no ffmpeg";
  TDiskCapture capture(folder);
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(player->Play(track.string(), false));
  capture.Mark();
  EXPECT_TRUE(player->Playing());
  bool completed = false;
  // FluidSynth lets the last note ring out for a few seconds before it ends.
  for (double t = 0.5; t <= 12 && !completed; t += 0.5) {
    ASSERT_TRUE(capture.WaitFor(t));
    completed = player->TakeCompletion();
  }
  EXPECT_TRUE(completed);
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(player->TakeCompletion());
}

TEST_P(SdlMusic, StoppingIsNoCompletion) {
  const fs::path folder = testing::TestFolder();
  const fs::path track = folder / (std::string("game1") + GetParam());
  if (!MakeTrack(track)) GTEST_SKIP() << "no ffmpeg";
  TDiskCapture capture(folder);
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(player->Play(track.string(), false));
  capture.Mark();
  ASSERT_TRUE(capture.WaitFor(0.3));
  player->Stop();
  EXPECT_FALSE(player->Playing());
  ASSERT_TRUE(capture.WaitFor(0.6));
  EXPECT_FALSE(player->TakeCompletion());
}

// A change of device format at start-up lets go of the track; it then plays anew.
TEST_P(SdlMusic, AFormatChangeStopsTheTrackAndItCanPlayAgain) {
  const fs::path folder = testing::TestFolder();
  const fs::path track = folder / (std::string("game1") + GetParam());
  if (!MakeTrack(track)) GTEST_SKIP() << "no ffmpeg";
  TDiskCapture capture(folder);
  {
    auto mixer = platform::MakeSdlMixer();
    auto player = platform::MakeSdlMusicPlayer();
    ASSERT_TRUE(player->Play(track.string(), true));
    mixer->SetSoundFormat(5);  // 22050 Hz, 16 bits: the device opens again
    EXPECT_FALSE(player->Playing());
    EXPECT_FALSE(player->TakeCompletion());
    ASSERT_TRUE(player->Play(track.string(), true));
    capture.Mark();
    ASSERT_TRUE(capture.WaitFor(3.0, 22050));
    EXPECT_TRUE(player->Playing());
  }
  const auto frames = capture.Read();
  EXPECT_GT(Loudest(testing::LevelsOf(frames, 2.0, 3.0, 22050)), Audible);
}

INSTANTIATE_TEST_SUITE_P(Formats, SdlMusic, ::testing::Values(".mid", ".mp3", ".wma"),
                         [](const auto& p) { return std::string(p.param + 1); });

TEST(SdlMusicFiles, AFileThatCannotBeOpenedPlaysNothing) {
  const fs::path folder = testing::TestFolder();
  for (const char* name : {"noise.mid", "noise.mp3", "noise.wma"})
    std::ofstream(folder / name) << "no music in here, only words";
  TDiskCapture capture(folder);
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(mixer->Active());
  for (const char* name : {"noise.mid", "noise.mp3", "noise.wma", "missing.mp3"}) {
    EXPECT_FALSE(player->Play((folder / name).string(), true)) << name;
    EXPECT_FALSE(player->Playing()) << name;
  }
}

}  // namespace
}  // namespace tabi
