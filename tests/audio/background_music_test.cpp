// Which track plays when: file preference, game tracks, repeats, BGM 0, looping.
#include "audio/background_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "fakes.h"

namespace tabi {
namespace {

namespace fs = std::filesystem;
using testing::TFakeMusicPlayer;

// A game directory of its own with midi/ and the tracks a test puts there.
struct BackgroundMusic : ::testing::Test {
  // The folder bears the name of the running test, so no two tests here share tracks. It is
  // emptied first because a file left by an interrupted run could be found and played.
  void SetUp() override {
    root = fs::path(TABI_BINARY_DIR) / "test_audio_music" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "midi" / "2424v03");
    appDir = root.generic_string() + "/";  // the game joins its paths with /
    // No slash at the end, unlike appDir: the tests add "/game" and the number themselves.
    settings.MIDIDir = appDir + "midi/2424v03";
    settings.BGM = 1;
  }
  void TearDown() override { fs::remove_all(root); }
  // Makes a small file, with its folders, and returns its path with forward slashes, the form the
  // tests compare with the player's records. The "x" is enough because the fake player never opens
  // a file.
  std::string Touch(const std::string& relative) {
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    return file.generic_string();
  }
  // Plays by the game's rules with the fixture's own state, player and random source, so a second
  // call in a test carries on from where the first left them. The stage counts from 0.
  void Game(std::int32_t stage = 0, const std::string& theme = "2424v03.bt2") {
    PlayGameMusic(state, settings, player, random, appDir, theme, stage);
  }
  fs::path root;
  std::string appDir;
  TSettings settings;
  TMusicState state;
  TFakeMusicPlayer player;
  TRandom random;
};

// The four cases share one folder but not a track number: case 2 looks for game2 and can't pick up
// the game1 files of case 1. The new number also makes each call a change of track, so each adds a
// play.
TEST_F(BackgroundMusic, Mp3IsPreferredThenWmaThenMidi) {
  struct Case {
    std::vector<std::string> present;
    std::string expected;
  };
  const Case cases[] = {
      {{".mid", ".mp3"}, ".mp3"},
      {{".mid", ".wma"}, ".wma"},
      {{".wma", ".mp3", ".mid"}, ".mp3"},
      {{".mid"}, ".mid"},
  };
  int n = 1;
  for (const Case& c : cases) {
    for (const std::string& ext : c.present) Touch("midi/2424v03/game" + std::to_string(n) + ext);
    settings.BGM = n;
    Game();
    ASSERT_FALSE(player.Plays.empty());
    EXPECT_EQ(player.Plays.back(), settings.MIDIDir + "/game" + std::to_string(n) + c.expected);
    EXPECT_TRUE(player.Looped);
    EXPECT_TRUE(state.MusicOn);
    ++n;
  }
}

// With BGM 17 the stage picks the track: stage 4 plays game5. Stage 5 has no file, so nothing is
// added to Plays and the running track is stopped rather than left on.
TEST_F(BackgroundMusic, SyncStagePlaysTheStagesTrackAndStopsWhenItIsMissing) {
  const std::string five = Touch("midi/2424v03/game5.mid");
  settings.BGM = 17;
  Game(4);  // the fifth stage
  EXPECT_EQ(player.Plays, std::vector<std::string>{five});
  Game(5);
  EXPECT_EQ(player.Plays.size(), 1u);
  // Stops counts every call, so a 1 here also shows that starting the first track asked for no
  // stop.
  EXPECT_EQ(player.Stops, 1);
  EXPECT_FALSE(player.Playing());
  EXPECT_FALSE(state.MusicOn);
}

// Both files must turn up in 40 rounds and the .ogg never. If the two were equally likely, the
// chance of missing one would be 2 in 2 to the 40th.
TEST_F(BackgroundMusic, RandomPlayDrawsOnlyFromTheTracksThatExist) {
  const std::string two = Touch("midi/2424v03/game2.wma");
  const std::string seven = Touch("midi/2424v03/game7.mid");
  Touch("midi/2424v03/game3.ogg");  // not a music file of ours
  settings.BGM = 18;
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    // Each round starts from silence, so the draw isn't affected by a track that is still playing.
    player.Stop();
    Game();
    heard.insert(player.Plays.back());
  }
  EXPECT_EQ(heard, (std::set<std::string>{two, seven}));
}

// The track is started on the player directly, so the music state knows nothing of it and the
// rules must stop it all the same. The unchanged random state shows that an empty choice uses up
// no number, which would shift later draws.
TEST_F(BackgroundMusic, RandomPlayWithNoTrackStopsWithoutDrawing) {
  player.Play("elsewhere.mid", true);
  settings.BGM = 18;
  const auto before = random.State();
  Game();
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(random.State(), before);
}

TEST_F(BackgroundMusic, TheTrackPlayingGoesOnFromStageToStage) {
  const std::string three = Touch("midi/2424v03/game3.mp3");
  settings.BGM = 3;
  for (std::int32_t stage = 0; stage < 4; ++stage) Game(stage);
  EXPECT_EQ(player.Plays, std::vector<std::string>{three});
  player.Stop();  // once it no longer plays, the same track starts again
  Game(4);
  EXPECT_EQ(player.Plays.size(), 2u);
}

// Although title.mid exists, BGM 0 doesn't start it. The second call finds another track playing
// and leaves it alone; only the game track's rule ends it.
TEST_F(BackgroundMusic, BgmZeroStartsNoTrackButLetsOnePlayingGoOn) {
  const std::string title = Touch("midi/title.mid");
  settings.BGM = 0;
  PlayMusic(state, settings, player, appDir + TrackTitle);
  EXPECT_TRUE(player.Plays.empty());
  player.Play("already.mp3", true);
  PlayMusic(state, settings, player, appDir + TrackTitle);
  EXPECT_TRUE(player.Playing());
  Game();  // the game track with BGM 0 stops it
  EXPECT_FALSE(player.Playing());
}

TEST_F(BackgroundMusic, NoPathOrAMissingTrackStopsTheMusic) {
  const std::string title = Touch("midi/title.mid");
  PlayMusic(state, settings, player, appDir + TrackTitle);
  ASSERT_TRUE(state.MusicOn);
  PlayMusic(state, settings, player, {});
  EXPECT_FALSE(player.Playing());
  EXPECT_FALSE(state.MusicOn);
  // The title is started again so that the missing track has something to stop.
  PlayMusic(state, settings, player, appDir + TrackTitle);
  PlayMusic(state, settings, player, appDir + TrackSelect);  // no select track
  EXPECT_FALSE(player.Playing());
  EXPECT_FALSE(state.MusicOn);
}

// The file exists, so the search finds it and the failure comes only from the player's Play
// returning false.
TEST_F(BackgroundMusic, AFileThatCannotBeOpenedLeavesNoMusic) {
  const std::string broken = Touch("midi/select.wma");
  player.Unopenable.insert(broken);
  PlayMusic(state, settings, player, appDir + TrackSelect);
  EXPECT_FALSE(state.MusicOn);
  EXPECT_FALSE(player.Playing());
  // The name is kept even though nothing plays, so a FileName alone doesn't mean there is music;
  // MusicOn tells that.
  EXPECT_EQ(state.FileName, broken);
}

// Both folders hold a game1, so only the path shows which was taken. MIDI -1 follows the theme,
// hanabi.bt2 to midi/hanabi; MIDI 1 uses settings.MIDIDir whatever the theme.
TEST_F(BackgroundMusic, TheMusicDirectoryIsTheThemesOrTheChosenOne) {
  const std::string own = Touch("midi/hanabi/game1.mid");
  const std::string chosen = Touch("midi/2424v03/game1.mid");
  settings.MIDI = -1;
  Game(0, "hanabi.bt2");
  EXPECT_EQ(player.Plays.back(), own);
  settings.MIDI = 1;
  Game(0, "hanabi.bt2");
  EXPECT_EQ(player.Plays.back(), chosen);
}

TEST_F(BackgroundMusic, ACompletionPlaysTheTrackAgainOnlyWhileMusicIsOn) {
  const std::string title = Touch("midi/title.mid");
  PlayMusic(state, settings, player, appDir + TrackTitle);
  MediaPlayer1Notify(state, player, false);  // aborted or superseded
  EXPECT_EQ(player.Plays.size(), 1u);
  player.Complete();
  MusicFrame(state, player);
  EXPECT_EQ(player.Plays, (std::vector<std::string>{title, title}));
  MusicFrame(state, player);  // one completion, one replay
  EXPECT_EQ(player.Plays.size(), 2u);
  // An empty path turns the music off, so the completion that follows must not bring the title
  // back.
  PlayMusic(state, settings, player, {});
  player.Complete();
  MusicFrame(state, player);
  EXPECT_EQ(player.Plays.size(), 2u);
}

// The volume goes to the player at the first frame and again only when it changes, within 0..100.
TEST(MusicVolume, GivenWhenItChangesWithinItsRange) {
  TFakeMusicPlayer player;
  TMusicState state;
  TSettings settings;
  // The first 100 is sent, the second is not; 40 is sent once; 250 is cut to 100 and sent because
  // 40 was the last value; -5 becomes 0. Six frames give four calls.
  for (const std::int32_t volume : {100, 100, 40, 40, 250, -5}) {
    settings.MusicVolume = volume;
    KeepMusicVolume(state, settings, player);
  }
  EXPECT_EQ(player.Volumes, (std::vector<std::int32_t>{100, 40, 100, 0}));
}

}  // namespace
}  // namespace tabi
