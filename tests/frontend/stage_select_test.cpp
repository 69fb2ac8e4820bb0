// The stage select: stepping stages and themes with the LastStage clamp, the
// event at every change, and Start and Back acting on the button alone.
#include "frontend/fixture.h"

namespace tabi::test {
namespace {

struct StageSelect : TScreenFixture {
  TEventLog Log;
  void SetUp() override {
    TScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    Game.EventSink = &Log;
    // The bundled 16-stage theme twice: once as it is, once cut to 8 stages
    // in the catalogue, whose LastStage the screen goes by.
    const TThemeInfo full = Game.ThemeCatalogue.Entries.at(0);
    ASSERT_EQ(full.LastStage, 15);
    TThemeInfo eight = full;
    eight.Title = "Eight";
    eight.LastStage = 7;
    Game.ThemeCatalogue.Entries = {full, eight};
    Game.Session.Mode = ModeStageSelect;
    Game.Session.Theme = 0;
    Enter(SceneStageSelect);
  }
};

TEST_F(StageSelect, ThemeWithFewerStagesClampsTheStage) {
  Game.Session.Stage = 11;
  ClickAt(180, 210);  // next theme
  EXPECT_EQ(Game.Session.Theme, 1);
  EXPECT_EQ(Game.Session.Stage, 7);
  ClickAt(92, 210);  // previous theme: the stage stays
  EXPECT_EQ(Game.Session.Theme, 0);
  EXPECT_EQ(Game.Session.Stage, 7);
  ClickAt(92, 210);  // from the first entry to the last
  EXPECT_EQ(Game.Session.Theme, 1);
  EXPECT_EQ(Log.Events, (std::vector<std::int32_t>{EventExplain, EventExplain, EventExplain}));
  Frame();
  EXPECT_TRUE(ShowsText("8/8", 14, 22));
}

TEST_F(StageSelect, StagesWrapAtTheCatalogueLastStage) {
  Game.Session.Theme = 1;
  Game.Session.Stage = 0;
  ClickAt(40, 194);  // previous stage from the first
  EXPECT_EQ(Game.Session.Stage, 7);
  ClickAt(100, 194);  // next stage from the last
  EXPECT_EQ(Game.Session.Stage, 0);
  EXPECT_EQ(Log.Events.size(), 2u);
}

TEST_F(StageSelect, StartAndBackActWhileTheButtonIsDownSteppingWaitsForTheRepeat) {
  Game.Input.HoldFrames = 5;  // a button held since some frames
  PointAt(100, 194);
  Press();
  Frame();
  EXPECT_EQ(Game.Session.Stage, 0) << "a step without the repeat rule";
  PointAt(150, 194);
  Frame();
  EXPECT_EQ(Scene(), SceneStageStart);
  EXPECT_EQ(Game.Session.Stage, 0);
  Enter(SceneStageSelect);
  PointAt(40, 210);
  Frame();
  EXPECT_EQ(Scene(), SceneThemeSelect);
}

TEST_F(StageSelect, ShowsTheStageRecords) {
  Game.Session.Stage = 2;
  SetRecordName(Game.RecordBook.StageScore[2].Name, "BESTSCOR");
  Game.RecordBook.StageScore[2].Score = 4321;
  SetRecordName(Game.RecordBook.StageTime[2].Name, "FASTEST");
  Game.RecordBook.StageTime[2].Time = 61234;
  Frame();
  EXPECT_TRUE(ShowsText("BESTSCOR", 30, 5));
  EXPECT_TRUE(ShowsText("4321", 34, 8));
  EXPECT_TRUE(ShowsText("FASTEST", 30, 17));
  EXPECT_TRUE(ShowsText("1'01\"234", 30, 20));
  EXPECT_TRUE(ShowsText("3/16", 13, 22));
  EXPECT_TRUE(ShowsText("1", 16, 26));
  EXPECT_TRUE(ShowsText("2", 20, 26));
}

// Escape and the Back item leave alike, with the back sound.
TEST_F(StageSelect, EscapeAndBackGoBackToTheThemeSelectWithTheirSound) {
  for (bool escape : {true, false}) {
    Enter(SceneStageSelect);
    Sounds.Calls.clear();
    if (escape) {
      Form.FormKeyDown(0x1B);
      Frame();
    } else {
      ClickAt(40, 210);
      Release();
    }
    EXPECT_EQ(Scene(), SceneThemeSelect) << escape;
    EXPECT_EQ(Waves(), std::vector<std::int32_t>{SoundBackv}) << escape;
    EXPECT_FALSE(Game.Input.BackRequest) << escape;
  }
}

}  // namespace
}  // namespace tabi::test
