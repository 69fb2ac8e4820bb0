// Channel, pan and volume rules of the sound effects, on a recording mixer.
#include "audio/sound_effects.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace tabi {
namespace {

using testing::TChannelCall;
using testing::TFakeMixer;

// Checks how PlaySound chooses a channel and turns position and settings into pan and volume, and
// how LoadSounds fills the mixer. The fixture shares settings, a sound state and a recording mixer
// within one test. PlayMany plays at x 160, the middle, and returns the channels restarted since
// the test began, not just by that call. NextChannel in the state carries the turn from one play
// to the next, so cases that need the turn to start at 0 make their own state.
struct SoundEffects : ::testing::Test {
  std::vector<std::int32_t> PlayMany(int count, TSound sound = SoundChoicev) {
    for (int i = 0; i < count; ++i) PlaySound(state, settings, mixer, sound, 160);
    return mixer.Restarted;
  }
  TSettings settings;
  TSoundState state;
  TFakeMixer mixer;
};

TEST_F(SoundEffects, OnePlayStopsAssignsPlacesAndRestartsOneChannel) {
  settings.Pan = 5;
  settings.Volume = 4;
  PlaySound(state, settings, mixer, SoundBeamv2, 0);
  // The wave, pan and volume are set before the restart, so the sound is in place from its first
  // sample. Pan is (0 - 160) * 5 * 2 = -1600 and volume (4 - 5) * 500 = -500.
  const std::vector<TChannelCall> expected{
      {"stop", 0, 0}, {"assign", 0, 11}, {"pan", 0, -1600}, {"volume", 0, -500}, {"restart", 0, 0}};
  EXPECT_EQ(mixer.Calls, expected);
  EXPECT_EQ(state.NextChannel, 1);
}

TEST_F(SoundEffects, PriorityTakesChannelsInTurnAndCutsOffTheOldest) {
  mixer.Busy.fill(true);  // busy channels do not matter with Priority on
  // The ninth sound wraps round to channel 0 and leaves the turn at 1.
  EXPECT_EQ(PlayMany(9), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(state.NextChannel, 1);
}

TEST_F(SoundEffects, OneChannelCutsOffEverySoundBeforeIt) {
  settings.Channel = 1;
  EXPECT_EQ(PlayMany(3), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(SoundEffects, WithoutPriorityTheLowestIdleChannelPlays) {
  settings.Priority = false;
  mixer.Busy = {true, false, false, true, false, false, false, false};
  EXPECT_EQ(PlayMany(1), (std::vector<std::int32_t>{1}));
  // Picking an idle channel does not move the turn; it advances only with Priority on.
  EXPECT_EQ(state.NextChannel, 0);
}

TEST_F(SoundEffects, WithoutPriorityAllBusyDropsTheSoundUntilOneEnds) {
  settings.Priority = false;
  settings.Channel = 4;
  mixer.Busy = {true, true, true, true, false, false, false, false};  // 4..7 are not in use
  PlayMany(1);
  // A dropped sound makes no call at all, not even a stop, so the sounds already playing go on.
  EXPECT_TRUE(mixer.Calls.empty());
  mixer.Busy[2] = false;
  EXPECT_EQ(PlayMany(1), (std::vector<std::int32_t>{2}));
}

TEST_F(SoundEffects, EffectsOffTouchesNoChannel) {
  settings.EnableSE = false;
  PlayMany(3);
  EXPECT_TRUE(mixer.Calls.empty());
  EXPECT_EQ(state.NextChannel, 0);
}

// A hand-edited Channel is held to the mixer's 1..8.
TEST_F(SoundEffects, ChannelCountOutsideOneToEightIsBroughtIntoRange) {
  struct Case {
    std::int32_t channel;
    bool priority;
    bool allBusy;
    int sounds;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {0, true, false, 3, {0, 0, 0}},
      {-5, false, false, 3, {0, 0, 0}},
      {12, true, false, 9, {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      {100, false, true, 2, {}},  // no channel past 7 is asked for
  };
  // Counts below 1 act as one channel and counts above 8 as eight. In the last case the fake
  // reports channel 8 as idle while 0..7 are busy, so a search running past 7 would restart it and
  // show up in Restarted.
  for (const Case& c : cases) {
    TFakeMixer fresh;
    fresh.Busy.fill(c.allBusy);
    TSoundState s;
    settings.Channel = c.channel;
    settings.Priority = c.priority;
    for (int i = 0; i < c.sounds; ++i) PlaySound(s, settings, fresh, SoundEnterv, 160);
    EXPECT_EQ(fresh.Restarted, c.expected) << "Channel " << c.channel;
  }
}

TEST_F(SoundEffects, NextChannelBeyondASmallerCountStartsAgainAtZero) {
  // The turn at 6 is outside four channels. It goes back to 0, not to the remainder 2.
  state.NextChannel = 6;
  settings.Channel = 4;
  EXPECT_EQ(PlayMany(2), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(SoundEffects, PanAndVolumeFollowPositionAndSettings) {
  struct Case {
    std::int32_t pan, volume, x;
    std::int32_t expectPan, expectVolume;
  };
  // Within range, pan is (x - 160) * Pan * 2 and volume (Volume - 5) * 500, both in hundredths of
  // a decibel. Pan 5 at x 319 gives 159 * 10 = 1590, and Volume 1 gives -2000. Pan is held to
  // -10000..10000 and volume to -10000..0.
  const Case cases[] = {
      {0, 5, 0, 0, 0},  // Pan 0 centres everything
      {0, 5, 319, 0, 0},
      {5, 5, 0, -1600, 0},       // far left
      {5, 1, 319, 1590, -2000},  // far right, 20 dB quieter
      {2, 3, 160, 0, -1000},     // the middle
      {2, 2, 100, -240, -1500},
      {1000, 9, 0, -10000, 0},  // hand-edited values stay in the mixer's range
      {-1000, -100000, 0, 10000, -10000},
  };
  for (const Case& c : cases) {
    TFakeMixer fresh;
    settings.Pan = c.pan;
    settings.Volume = c.volume;
    PlaySound(state, settings, fresh, SoundHansyav, c.x);
    ASSERT_EQ(fresh.Calls.size(), 5u);
    // The state runs on through the cases, so the channel differs each time. It is taken from the
    // call itself and only the pan is really compared.
    EXPECT_EQ(fresh.Calls[2], (TChannelCall{"pan", fresh.Calls[2].Channel, c.expectPan})) << c.pan << " " << c.x;
    EXPECT_EQ(fresh.Calls[3].Value, c.expectVolume) << c.volume;
  }
}

TEST(LoadSounds, LoadsTheFifteenFilesInWaveOrderFromData) {
  TFakeMixer mixer;
  std::string error;
  ASSERT_TRUE(LoadSounds(mixer, "/games/tabi/", error));
  ASSERT_EQ(mixer.Loaded.size(), 15u);
  // The sound constants double as wave indexes, so looking a path up by its constant checks the
  // loading order.
  EXPECT_EQ(mixer.Loaded[SoundChoicev], "/games/tabi/data/choicev.wav");
  EXPECT_EQ(mixer.Loaded[SoundRedball2v], "/games/tabi/data/redball2v.wav");
  EXPECT_EQ(mixer.Loaded[Sound1up], "/games/tabi/data/1up.wav");
}

TEST(LoadSounds, StopsAtTheFirstBadWaveWithItsMessage) {
  TFakeMixer mixer;
  mixer.FailAt = SoundHansyav;
  std::string error;
  EXPECT_FALSE(LoadSounds(mixer, "/g/", error));
  EXPECT_EQ(error, "bad wave /g/data/hansyav.wav");
  // The waves before the bad one plus the bad one itself were tried, and none after it.
  EXPECT_EQ(mixer.Loaded.size(), static_cast<std::size_t>(SoundHansyav) + 1);
}

}  // namespace
}  // namespace tabi
