// The real music player on SDL's disk driver: MIDI, MP3 and WMA sound and loop.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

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

// Each test of a format starts with its one-second track and the disk driver
// capturing what the mixer plays.
class SdlMusic : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder = testing::TestFolder();
    track = folder / (std::string("game1") + GetParam());
    if (!MakeTrack(track)) GTEST_SKIP() << "no ffmpeg";
    capture = std::make_unique<TDiskCapture>(folder);
  }
  fs::path folder, track;
  std::unique_ptr<TDiskCapture> capture;
};

TEST_P(SdlMusic, ATrackSoundsAndLoopsThroughTheGamesRules) {
  fs::create_directories(folder / "midi");
  fs::copy_file(track, folder / "midi" / (std::string("title") + GetParam()));
  {
    auto mixer = platform::MakeSdlMixer();
    auto player = platform::MakeSdlMusicPlayer();
    ASSERT_TRUE(mixer->Active());
    TSettings settings;
    settings.BGM = 1;
    TMusicState state;
    PlayMusic(state, settings, *player, folder.string() + "/" + TrackTitle);
    // Opening (the soundfont above all) takes a while; the track starts after it.
    capture->Mark();
    ASSERT_TRUE(state.MusicOn);
    ASSERT_TRUE(capture->WaitFor(6.0));
    for (int i = 0; i < 3; ++i) MusicFrame(state, *player);
    EXPECT_TRUE(player->Playing());
    EXPECT_FALSE(player->TakeCompletion());  // the player loops by itself
  }
  const auto frames = capture->Read();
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

// MusicVolume reaches every kind of track: half is quieter than the whole, none is silent.
TEST_P(SdlMusic, MusicVolumeScalesEveryKindOfTrack) {
  std::vector<double> levels;
  for (const std::int32_t volume : {100, 50, 0}) {
    {
      auto mixer = platform::MakeSdlMixer();
      auto player = platform::MakeSdlMusicPlayer();
      ASSERT_TRUE(mixer->Active());
      TSettings settings;
      settings.MusicVolume = volume;
      TMusicState state;
      KeepMusicVolume(state, settings, *player);
      ASSERT_TRUE(player->Play(track.string(), true));
      capture->Mark();
      ASSERT_TRUE(capture->WaitFor(2.0));
    }
    const auto frames = capture->Read();
    levels.push_back(Loudest(testing::LevelsOf(frames, 0.0, 2.0)));
  }
  EXPECT_GT(levels[0], Audible);
  EXPECT_LT(levels[1], levels[0] * 0.8);
  EXPECT_GT(levels[1], levels[0] * 0.2);
  EXPECT_LT(levels[2], Audible);
}

TEST_P(SdlMusic, ATrackPlayedOnceReportsItsEndOnce) {
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(player->Play(track.string(), false));
  capture->Mark();
  EXPECT_TRUE(player->Playing());
  bool completed = false;
  // FluidSynth lets the last note ring out for a few seconds before it ends.
  for (double t = 0.5; t <= 12 && !completed; t += 0.5) {
    ASSERT_TRUE(capture->WaitFor(t));
    completed = player->TakeCompletion();
  }
  EXPECT_TRUE(completed);
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(player->TakeCompletion());
}

TEST_P(SdlMusic, StoppingIsNoCompletion) {
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(player->Play(track.string(), false));
  capture->Mark();
  ASSERT_TRUE(capture->WaitFor(0.3));
  player->Stop();
  EXPECT_FALSE(player->Playing());
  ASSERT_TRUE(capture->WaitFor(0.6));
  EXPECT_FALSE(player->TakeCompletion());
}

// A change of device format at start-up lets go of the track; it then plays anew.
TEST_P(SdlMusic, AFormatChangeStopsTheTrackAndItCanPlayAgain) {
  {
    auto mixer = platform::MakeSdlMixer();
    auto player = platform::MakeSdlMusicPlayer();
    ASSERT_TRUE(player->Play(track.string(), true));
    mixer->SetSoundFormat(5);  // 22050 Hz, 16 bits: the device opens again
    EXPECT_FALSE(player->Playing());
    EXPECT_FALSE(player->TakeCompletion());
    ASSERT_TRUE(player->Play(track.string(), true));
    capture->Mark();
    ASSERT_TRUE(capture->WaitFor(3.0, 22050));
    EXPECT_TRUE(player->Playing());
  }
  const auto frames = capture->Read();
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

using TFileBytes = std::vector<char>;

TFileBytes Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return TFileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const TFileBytes& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Damaged copies of a good track, each in a way of its own.
std::vector<std::pair<std::string, TFileBytes>> DamagedCopies(const TFileBytes& midi) {
  auto cut = [](TFileBytes b, std::size_t n) {
    return TFileBytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(n));
  };
  TFileBytes flipped = midi;
  for (std::size_t i = 22; i < flipped.size(); i += 3) flipped[i] = static_cast<char>(flipped[i] ^ 0x40);
  TFileBytes rmid = {
      'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a', static_cast<char>(midi.size()), 0, 0, 0};
  rmid.insert(rmid.end(), midi.begin(), midi.end() - 1);
  TFileBytes tracks = midi;
  tracks[11] = 2;  // a second track that is not there
  return {{"cut-by-one.mid", cut(midi, 1)}, {"header-only.mid", cut(midi, midi.size() - 14)},
          {"flipped.mid", flipped},         {"rmid-cut.mid", rmid},
          {"missing-track.mid", tracks},    {"empty.mid", {}},
          {"midi-named.mp3", cut(midi, 1)}, {"words.wma", {'n', 'o', 'i', 's', 'e'}}};
}

// However damaged the file, the game goes on: no hold on the audio thread,
// and stopping or changing the track returns.
TEST(SdlMusicFiles, ADamagedTrackNeverHoldsTheGame) {
  const fs::path folder = testing::TestFolder();
  testing::WriteMidiTrack(folder / "good.mid");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : DamagedCopies(Bytes(folder / "good.mid"))) {
    Write(folder / name, bytes);
    names.push_back(name);
  }
  ASSERT_EQ(mkfifo((folder / "pipe.mid").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.mp3");
  names.insert(names.end(), {"pipe.mid", "folder.mp3"});
  TDiskCapture capture(folder);
  auto mixer = platform::MakeSdlMixer();
  auto player = platform::MakeSdlMusicPlayer();
  ASSERT_TRUE(mixer->Active());
  for (const std::string& name : names) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(player->Play((folder / name).string(), true)) << name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(name), std::string::npos) << name << ": " << said;
    capture.Mark();
    ASSERT_TRUE(capture.WaitFor(0.2)) << "the audio thread is stuck after " << name;
    player->Stop();
  }
  EXPECT_TRUE(player->Play((folder / "good.mid").string(), true));
  capture.Mark();
  ASSERT_TRUE(capture.WaitFor(0.2));
}

}  // namespace
}  // namespace tabi
