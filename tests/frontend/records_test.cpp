// The records screen: its pages and their columns, the two time forms, the
// cleared stage, missing stages, paging and theme switching.
#include "frontend/fixture.h"
#include "frontend/records_screen.h"

namespace tabi::test {
namespace {

// Starts each test on page 1 of the records screen, with the default record book and the first
// theme. Tests change the book or the page directly and then draw a frame, so what they look for
// on the screen comes from their own values.
struct Records : TScreenFixture {
  void SetUp() override {
    TScreenFixture::SetUp();
    // A fatal failure in the base SetUp returns only from there, so it has to be checked before
    // the game is used.
    if (HasFatalFailure()) return;
    Game.Session.Theme = 0;
    Game.RecordBook = DefaultRecordBook();
    Enter(SceneRecords);
    Page(1);
  }
  void Page(std::int32_t page) { Game.SceneState.RecordsPage = page; }
  // Draws one frame of the page with the pointer at (0, 100), away from the buttons at y 10 and y
  // 226 that other tests click.
  void Show(std::int32_t page) {
    Page(page);
    PointAt(0, 100);
    Frame();
  }
};

TEST_F(Records, ShortAndFullTimeForms) {
  // Times are in milliseconds: 59999999 is 999 minutes 59.999 seconds, and 5999999 is 99 minutes
  // 59.999 seconds. The short form drops the thousandths without rounding up.
  Game.RecordBook.NormalScore[0].Time = 59999999;
  Game.RecordBook.NormalTime[0].Time = 5999999;
  Show(1);
  EXPECT_TRUE(ShowsText("999'59", 24, 7));
  Show(2);
  EXPECT_TRUE(ShowsText("99'59\"999", 14, 7));

  // Wiped so that the text found next can come only from the direct call. 61000 is one minute and
  // one second, with the seconds padded to two digits.
  Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  PutShortTime(Game.Graphics, 61000, 32, 35, 3);
  EXPECT_TRUE(ShowsText("1'01", 31, 3));
}

TEST_F(Records, ClearedStageShowsCInPagesOneAndThree) {
  Game.RecordBook.NormalScore[0].Stage = ClearedStage;
  // Stages are stored from 0 and shown from 1, so 4 appears as a padded " 5".
  Game.RecordBook.NormalScore[1].Stage = 4;
  Game.RecordBook.NormalBroken[2].Stage = ClearedStage;
  Show(1);
  EXPECT_TRUE(ShowsText("C!", 36, 7));
  EXPECT_TRUE(ShowsText(" 5", 36, 9));
  Show(3);
  EXPECT_TRUE(ShowsText("C!", 36, 11));
}

TEST_F(Records, TwelveStageThemeShowsMissingStagesOnPageFive) {
  // The last index is 11, which makes twelve stages. Entries stand two text rows apart, so index
  // 11 at row 13 leaves 12 to 15 for rows 15 to 21.
  Game.ThemeCatalogue.Entries.at(0).LastStage = 11;
  SetRecordName(Game.RecordBook.StageScore[11].Name, "TWELFTH");
  Show(5);
  EXPECT_TRUE(ShowsText("[Stage Select / Score]", 1, 2));
  EXPECT_TRUE(ShowsText("TWELFTH", 6, 13));
  for (std::int32_t row : {15, 17, 19, 21}) EXPECT_TRUE(ShowsText("--- This stage don't exist. ---", 6, row)) << row;
  EXPECT_FALSE(ShowsText("--- This stage don't exist. ---", 6, 13));
  Show(7);
  EXPECT_TRUE(ShowsText("[Stage Select / Time]", 1, 2));
  EXPECT_TRUE(ShowsText("--- This stage don't exist. ---", 6, 21));
}

TEST_F(Records, PagesAndThemesWrap) {
  Page(7);
  ClickAt(150, 226);
  EXPECT_EQ(Game.SceneState.RecordsPage, 1);
  ClickAt(90, 226);
  EXPECT_EQ(Game.SceneState.RecordsPage, 7);
  // A third theme, so that the previous theme and the next one differ.
  fs::copy_file(Dir / "stage" / Game.ThemeCatalogue.Entries.at(0).FileName, Dir / "stage" / "third.bt2");
  // The list of themes is read from the directory, so the copied file counts only after a new
  // scan.
  ScanThemes(Game.Dirs, Game.ThemeCatalogue, Game.Theme);
  const std::int32_t last = Game.ThemeCatalogue.LastIndex();
  ASSERT_GE(last, 2);
  ClickAt(230, 10);  // previous theme from the first
  EXPECT_EQ(Game.Session.Theme, last);
  EXPECT_TRUE(fs::exists(RecordFilePath(Game.Dirs.UserData, Game.ThemeCatalogue.Entries[last].FileName, false)));
  ClickAt(300, 10);  // next from the last
  EXPECT_EQ(Game.Session.Theme, 0);
  ClickAt(300, 10);
  EXPECT_EQ(Game.Session.Theme, 1);
  ClickAt(230, 10);
  EXPECT_EQ(Game.Session.Theme, 0);
  EXPECT_EQ(Game.SceneState.RecordsPage, 7) << "switching themes keeps the page";
}

TEST_F(Records, SpaceHeldInKeyboardModeStepsOnceThenRepeats) {
  Game.Settings.Keyboard = true;
  PointAt(150, 226);  // next page
  Form.FormKeyDown(0x20);
  Frame();
  EXPECT_EQ(Game.SceneState.RecordsPage, 2) << "the first press acts at once";
  Frames(25);
  EXPECT_EQ(Game.SceneState.RecordsPage, 2) << "nothing during the repeat delay";
  Frames(20);
  // At least two more steps must have come by now, since one alone would give page 3.
  EXPECT_GT(Game.SceneState.RecordsPage, 3) << "then it repeats";
  Form.FormKeyUp(0x20);
  const std::int32_t page = Game.SceneState.RecordsPage;
  Frames(5);
  EXPECT_EQ(Game.SceneState.RecordsPage, page) << "released, nothing more";
  Form.FormKeyDown(0x20);
  Frame();
  // The number of repeats is not fixed, so the expected page is worked out from the last one: 4
  // gives 5, and 7 wraps to 1.
  EXPECT_EQ(Game.SceneState.RecordsPage, page % 7 + 1) << "the next press acts at once";
}

TEST_F(Records, BackLeavesWithThePageCleared) {
  Page(4);
  ClickAt(30, 226);
  EXPECT_EQ(Scene(), SceneThemeSelect);
  EXPECT_EQ(Game.SceneState.RecordsPage, 0);
  Enter(SceneRecords);
  // The first exit cleared the page, so another is set to give Escape something to clear.
  Page(3);
  Form.FormKeyDown(0x1B);
  Frame();
  EXPECT_EQ(Scene(), SceneThemeSelect);
  EXPECT_EQ(Game.SceneState.RecordsPage, 0);
}

}  // namespace
}  // namespace tabi::test
