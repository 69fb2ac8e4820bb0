// The name entry: the cursor rules, the rows its end item places, the record
// file and block.ini it writes, and a watched demo that writes nothing.
#include <fstream>
#include <sstream>

#include "core/failure.h"
#include "frontend/fixture.h"
#include "frontend/flow_common.h"
#include "frontend/theme_choice.h"
#include "platform/keys.h"
#include "text_file.h"

namespace tabi::test {
namespace {

// The grid's character at row i (1..5) and column j (0..15), and where to click it.
constexpr char GridCode(std::int32_t i, std::int32_t j) { return static_cast<char>(32 + 16 * i + j); }

using test::Slurp;

// Opens the name entry on theme 0 with a known name and the default records. Mode, ranks and
// results are read when the entry ends, so a test may set them after SetUp but must do so before
// End().
struct NameEntry : TScreenFixture {
  TEventLog Log;
  void SetUp() override {
    TScreenFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    // Set before the screen opens, or the event sent on opening would be missed.
    Game.EventSink = &Log;
    Game.Settings.NameEntry = "ABCDEFGH";
    Game.Session.Theme = 0;
    Game.RecordBook = DefaultRecordBook();
    TScreen screen = MakeScreen(Game);
    OpenNameEntry(screen);
  }
  // Cells are 16 pixels wide and high, and the click lands 3 pixels inside. 'T' is code 84: 84 -
  // 32 = 52 gives row 3, column 4, so the click is at 99, 139.
  void ChooseAt(std::int32_t i, std::int32_t j) { ClickAt(32 + 16 * j + 3, 88 + 16 * i + 3); }
  // Presses the end item, which places the rows, saves and leaves the screen.
  void End() { ClickAt(262, 186); }
  std::string Ini() const { return Slurp(Dir / "block.ini"); }
};

TEST_F(NameEntry, OpensOnTheEndItemWithTheFirstPosition) {
  EXPECT_EQ(Scene(), SceneNameEntry);
  EXPECT_EQ(Game.SceneState.NameCursor, 1);
  EXPECT_EQ(Game.Input.PointerX, 260);
  EXPECT_EQ(Game.Input.PointerY, 188);
  EXPECT_EQ(Log.Events, std::vector<std::int32_t>{EventNewRecord});
}

// Entering the eighth character moves the pointer to the end item but keeps the cursor on 8, so a
// further choice overwrites the last character instead of running past the name.
TEST_F(NameEntry, EightCharactersLeaveThePointerOnTheEndANinthReplacesTheEighth) {
  const char* word = "TABIWARU";
  for (std::int32_t k = 0; k < 8; ++k) {
    const std::int32_t code = word[k] - 32;
    ChooseAt(code / 16, code % 16);
  }
  EXPECT_EQ(Game.Settings.NameEntry, "TABIWARU");
  EXPECT_EQ(Game.SceneState.NameCursor, 8);
  EXPECT_EQ(Game.Input.PointerX, 260);
  EXPECT_EQ(Game.Input.PointerY, 188);
  EXPECT_EQ(Scene(), SceneNameEntry) << "the eighth press must not also end the entry";
  ChooseAt(1, 1);
  // Row 1, column 1 is code 32 + 16 + 1 = 49, the digit 1, which makes the name TABIWAR1.
  EXPECT_EQ(Game.Settings.NameEntry, std::string("TABIWAR") + GridCode(1, 1));
  ChooseAt(5, 15);  // code 127, the last of the grid
  EXPECT_EQ(Game.Settings.NameEntry.back(), '\x7f');
}

TEST_F(NameEntry, CursorStaysWithinTheName) {
  ClickAt(40, 186);  // one back on 1
  EXPECT_EQ(Game.SceneState.NameCursor, 1);
  // Ten steps on from 1 would reach 11, but the cursor stops at 8.
  for (int k = 0; k < 10; ++k) ClickAt(90, 186);
  EXPECT_EQ(Game.SceneState.NameCursor, 8);
  ClickAt(40, 186);
  EXPECT_EQ(Game.SceneState.NameCursor, 7);
}

// Typing: what the keyboard and an input method give enters the grid's characters; the first
// typed one starts the name anew from the cursor, Backspace blanks the last one entered.
TEST_F(NameEntry, TypedTextEntersTheGridsCharacters) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // one FormText each; "\b" is Backspace
    bool keyboard;
    std::string want;
    std::int32_t cursor;
  };
  // '{' is the blank that fills the rest of the name. The cursor ends one past the last character
  // entered, at most on 8. In the first case the second text goes on from the first rather than
  // starting the name anew. In "Backspace after the eighth", i replaces h, the first Backspace
  // blanks position 8 and the second position 7, so x goes into 7 and the cursor is on 8 again.
  const Case cases[] = {
      {"letters, digits, signs", {"Ab9", ":~"}, false, "Ab9:~{{{", 6},
      {"a blank, ! and . as the grid draws them", {"a b!."}, false, "a{b@^{{{", 6},
      {"full-width forms", {"\x82\x60\x82\x81\x82\x50\x81\x49"}, false, "Aa1@{{{{", 5},  // ＡａＯ１！
      {"what the grid lacks",
       {"\x82\xA0"
        "x\t\xB1"},
       false,
       "x{{{{{{{",
       2},  // あ, tab, half-width ｱ
      {"Space is the button in keyboard mode", {"a b"}, true, "ab{{{{{{", 3},
      {"Backspace", {"abc", "\b", "\b", "d"}, false, "ad{{{{{{", 3},
      {"Backspace after the eighth", {"abcdefghi", "\b", "\b", "x"}, false, "abcdefx{", 8},
      {"Backspace on the first", {"\b"}, false, "ABCDEFGH", 1},
  };
  for (const Case& c : cases) {
    // Opening again puts the cursor back on 1 and lets the next typed character start a new name,
    // so no case depends on the one before.
    TScreen screen = MakeScreen(Game);
    OpenNameEntry(screen);
    Game.Settings.NameEntry = "ABCDEFGH";
    Game.Settings.Keyboard = c.keyboard;
    for (const std::string& t : c.typed) {
      // Backspace comes as a key press, not as text, so it takes the other way in.
      if (t == "\b")
        Form.FormKeyDown(vk::Back);
      else
        Form.FormText(t);
      // A frame after each entry lets text and Backspace act in the order they are listed.
      Frame();
    }
    EXPECT_EQ(Game.Settings.NameEntry, c.want) << c.name;
    EXPECT_EQ(Game.SceneState.NameCursor, c.cursor) << c.name;
    EXPECT_EQ(Scene(), SceneNameEntry) << c.name;
  }
}

// Each letter is sent both as a key press and as text. The unchanged settings and the missing
// snapshot show that the key presses did nothing here, while the text still went into the name.
TEST_F(NameEntry, WhileTypingTheLetterKeysTypeAndEnterEnds) {
  Game.Session.Mode = ModeStageSelect;
  Game.Session.Stage = 2;
  Game.Session.NewScoreRecord = true;
  const TSettings before = Game.Settings;
  for (const char key : {'I', 'K', 'T', 'P', 'W'}) Form.FormKeyDown(key);
  Form.FormText("iktpw");
  Form.FormKeyDown(vk::Escape);  // keeps its meaning, which the name entry ignores
  Frame();
  EXPECT_EQ(Game.Settings.ScanLine, before.ScanLine);
  EXPECT_EQ(Game.Settings.Keyboard, before.Keyboard);
  EXPECT_EQ(Game.Settings.ShowTime, before.ShowTime);
  EXPECT_EQ(Game.Settings.WindowMode, before.WindowMode);
  EXPECT_FALSE(fs::exists(Dir / "snap0.bmp"));
  EXPECT_EQ(Game.Settings.NameEntry, "iktpw{{{");
  // Return ends the entry without a click and places the typed name in the score row of stage 2.
  Form.FormKeyDown(vk::Return);
  Frame();
  EXPECT_EQ(Scene(), SceneRetry);
  EXPECT_EQ(RecordName(Game.RecordBook.StageScore[2].Name), "iktpw{{{");
  // Elsewhere typed text is nobody's, and the keys act again.
  Form.FormText("abc");
  Form.FormKeyDown('T');
  Frame();
  // Text typed on another screen must not wait in the input, or it would turn up in the next name
  // entry.
  EXPECT_EQ(Game.Input.TypedCount, 0);
  EXPECT_NE(Game.Settings.ShowTime, before.ShowTime);
}

// Ranks count from 0, and RecordNotPlaced leaves a table alone: here the score table gets the row
// at the top, the broken table at its fifth row, and the time table nothing.
TEST_F(NameEntry, NormalGamePlacedInTwoTablesWritesOneRowIntoBoth) {
  auto& s = Game.Session;
  s.Mode = ModeNormalGame;
  s.Score = 50000, s.Stage = 3, s.Broken = 77, s.PlayTime = 123456;
  s.ScoreRank = 0, s.TimeRank = RecordNotPlaced, s.BrokenRank = 4;
  // Copied before End(), because placing a row shifts the ones below it.
  const TRecordBook before = Game.RecordBook;
  End();
  const auto& b = Game.RecordBook;
  for (const TNormalRecord* row : {&b.NormalScore[0], &b.NormalBroken[4]}) {
    EXPECT_EQ(RecordName(row->Name), "ABCDEFGH");
    EXPECT_EQ(row->Score, 50000);
    EXPECT_EQ(row->Stage, 3);
    EXPECT_EQ(row->Broken, 77);
    EXPECT_EQ(row->Time, 123456);
  }
  EXPECT_EQ(b.NormalScore[1].Score, before.NormalScore[0].Score) << "the old rows move down";
  for (std::int32_t i = 0; i < RecordRows; ++i) EXPECT_EQ(b.NormalTime[i].Time, before.NormalTime[i].Time);
  EXPECT_EQ(Scene(), SceneRetry);
  EXPECT_EQ(Game.Input.PointerX, 76);
  EXPECT_EQ(Game.Input.PointerY, 100);

  // Loaded into a separate book, so the check is on the file and not on the rows in memory.
  TRecordBook saved;
  EXPECT_EQ(TRecordFiles().Load(Game.Dirs.UserData, Game.ThemeCatalogue.Entries[0].FileName, false, saved),
            TRecordLoad::Loaded);
  EXPECT_EQ(RecordName(saved.NormalBroken[4].Name), "ABCDEFGH");
  EXPECT_NE(Ini().find("NameEntry=ABCDEFGH"), std::string::npos);
  // Check counts finished entries, and this is the first.
  EXPECT_NE(Ini().find("Check=1"), std::string::npos);
}

// The record keeps ClearedStage while the session goes on with the theme's last stage, 9. The row
// therefore has to be filled in before Session.Stage is replaced, or it would say 9.
TEST_F(NameEntry, ClearedThemeGoesToTheScatterOnItsLastStage) {
  Game.Session.Mode = ModeNormalGame;
  Game.Session.Stage = ClearedStage;
  Game.Session.ScoreRank = Game.Session.TimeRank = Game.Session.BrokenRank = 0;
  Game.ThemeCatalogue.Entries[0].LastStage = 9;
  End();
  EXPECT_EQ(Scene(), SceneScatter);
  EXPECT_EQ(Game.Session.Stage, 9);
  EXPECT_EQ(Game.RecordBook.NormalTime[0].Stage, ClearedStage);
}

// Stage Select rows are indexed by the stage number and chosen by the two New flags, not by ranks.
// With only the time flag set, the score row of stage 5 must stay as it was.
TEST_F(NameEntry, StageSelectTimeRecordChangesOnlyTheTimeRow) {
  auto& s = Game.Session;
  s.Mode = ModeStageSelect;
  s.Stage = 5, s.Score = 800, s.MaxHit = 12, s.PlayTime = 4321;
  s.NewScoreRecord = false, s.NewTimeRecord = true;
  const TRecordBook before = Game.RecordBook;
  End();
  const auto& b = Game.RecordBook;
  EXPECT_EQ(RecordName(b.StageTime[5].Name), "ABCDEFGH");
  EXPECT_EQ(b.StageTime[5].Time, 4321);
  EXPECT_EQ(b.StageTime[5].Score, 800);
  EXPECT_EQ(b.StageTime[5].MaxHit, 12);
  // Starts from the old book and takes over only what may differ, the time row and CheckValue.
  // Comparing the whole images then catches a change anywhere else.
  TRecordBook expected = before;
  expected.StageTime[5] = b.StageTime[5];
  expected.CheckValue = b.CheckValue;
  EXPECT_EQ(RecordImage(b), RecordImage(expected)) << "more than the time row changed";
  EXPECT_EQ(Scene(), SceneRetry);
}

TEST_F(NameEntry, OnlyNameEntryAndCheckChangeInBlockIni) {
  {
    // Binary mode keeps each \r\n as written on every platform, since the result is compared byte
    // for byte. The block closes the file before End() reads it.
    std::ofstream ini(Dir / "block.ini", std::ios::binary);
    ini << "; the player's own notes\r\n[Control]\r\nSlider=123\r\nMine=kept\r\n[Game]\r\nNameEntry=OLDNAME!\r\n"
           "Check=24\r\n[Extra]\r\nx=1\r\n";
  }
  // The count in memory is set to match the file; the entry raises both to 25, where counting
  // stops.
  Game.Settings.Check = 24;
  Game.Session.Mode = ModeStageSelect;
  End();
  EXPECT_EQ(Ini(),
            "; the player's own notes\r\n[Control]\r\nSlider=123\r\nMine=kept\r\n[Game]\r\nNameEntry=ABCDEFGH\r\n"
            "Check=25\r\n[Extra]\r\nx=1\r\n");
  EXPECT_EQ(Game.Settings.Check, 25);

  // The entry after the 25th counts no more and leaves Check as it is.
  TScreen screen = MakeScreen(Game);
  OpenNameEntry(screen);
  Game.Settings.NameEntry = "NEWNAME1";
  End();
  EXPECT_EQ(Game.Settings.Check, 25);
  EXPECT_NE(Ini().find("NameEntry=NEWNAME1\r\nCheck=25\r\n"), std::string::npos);
}

// block.ini turned into a folder while the game runs: the entry still counts toward the
// reverse stages for this run, and the terminal says the settings were not saved.
TEST_F(NameEntry, CountsInMemoryWhenBlockIniBecameUnreadable) {
  // A folder can be neither read nor replaced as a settings file, and the one inside it shows at
  // the end that nothing was deleted.
  fs::create_directories(Dir / "block.ini" / "inside");
  Game.Settings.Check = 3;
  Game.Session.Mode = ModeStageSelect;
  ::testing::internal::CaptureStderr();
  End();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Game.Settings.Check, 4);
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_directory(Dir / "block.ini" / "inside"));
}

// WritesFiles stops only the writing: the row and the count still change in memory, so the demo
// plays on as a real game would.
TEST_F(NameEntry, WatchedDemoWritesNothing) {
  Game.Dirs.WritesFiles = false;
  Game.Session.Mode = ModeNormalGame;
  Game.Session.ScoreRank = 0;
  Game.Session.TimeRank = Game.Session.BrokenRank = RecordNotPlaced;
  End();
  EXPECT_EQ(RecordName(Game.RecordBook.NormalScore[0].Name), "ABCDEFGH");
  EXPECT_EQ(Game.Settings.Check, 1) << "the game goes on as it would";
  EXPECT_FALSE(fs::exists(Dir / "block.ini"));
  EXPECT_FALSE(fs::exists(Dir / "record"));
}

// The theme's record file as the select screens load it, then a Normal Game
// placed at rank 0 and its name entry ended.
struct NameEntryRecordFile : NameEntry {
  std::string File() const {
    return RecordFilePath(Game.Dirs.UserData, Game.ThemeCatalogue.Entries[0].FileName, false);
  }
  void SetUp() override {
    NameEntry::SetUp();
    // Takes out whatever was reported during setup, so that Told() lists only the test's own
    // failures.
    TakeFailures();
  }
  // The hook is set outside the fixture and would outlive it, making reads fail in later tests.
  void TearDown() override { SetReadFaultHook({}); }
  // The kinds of failure the game would show.
  static std::vector<TFailure> Told() {
    std::vector<TFailure> kinds;
    for (const TFailureReport& r : TakeFailures()) kinds.push_back(r.Kind);
    return kinds;
  }
  // The records are loaded first because the outcome of that load decides what the save at the end
  // may do to the file. The session is filled in after opening and before End().
  void LoadThenPlace() {
    TScreen screen = MakeScreen(Game);
    LoadThemeRecords(screen);
    OpenNameEntry(screen);
    Game.Session.Mode = ModeNormalGame;
    Game.Session.Score = 777777;
    Game.Session.ScoreRank = 0;
    Game.Session.TimeRank = Game.Session.BrokenRank = RecordNotPlaced;
    End();
  }
};

// Once a load has failed, the rows in memory are not the player's, and saving them would wipe out
// the real ones. The save is therefore refused and the file stays the same to the byte.
TEST_F(NameEntryRecordFile, AFileThatCouldNotBeReadKeepsThePlayersRows) {
  TRecordBook players = DefaultRecordBook();
  players.NormalScore[0].Score = 424242;
  ASSERT_TRUE(Game.RunInputs.Files.Save(Game.Dirs.UserData, Game.ThemeCatalogue.Entries[0].FileName, false, players));
  const std::string before = Slurp(File());
  // Fails the first read of this file and lets later ones through, so the save is held back by the
  // earlier failure and not by a new one. The lambda is mutable because it changes its own flag.
  SetReadFaultHook([path = File(), failed = false](const std::string& p) mutable {
    if (p != path || failed) return false;
    return failed = true;
  });
  LoadThenPlace();
  EXPECT_EQ(Game.RecordBook.NormalScore[0].Score, 777777) << "the game goes on with the row in memory";
  EXPECT_EQ(Slurp(File()), before);
  // The first is reported by the load, the second by the save when the entry ends.
  EXPECT_EQ(Told(), (std::vector<TFailure>{TFailure::RecordsUnreadable, TFailure::RecordsNotSaved}));
}

// Unlike an unreadable file, a damaged one does not block saving: its bytes are kept under another
// name and a new file takes its place.
TEST_F(NameEntryRecordFile, ADamagedFileIsKeptAsideAndTheNewRowSaved) {
  fs::create_directories(fs::path(File()).parent_path());
  std::ofstream(File(), std::ios::binary) << std::string(1000, 'x');
  LoadThenPlace();
  EXPECT_EQ(Slurp(File() + ".damaged"), std::string(1000, 'x'));
  TRecordBook saved;
  EXPECT_EQ(TRecordFiles().Load(Game.Dirs.UserData, Game.ThemeCatalogue.Entries[0].FileName, false, saved),
            TRecordLoad::Loaded);
  EXPECT_EQ(saved.NormalScore[0].Score, 777777);
  // No RecordsNotSaved here, as the save went through.
  EXPECT_EQ(Told(), std::vector<TFailure>{TFailure::RecordsDamaged});
}

// WritesRecords holds back the record file alone: the name still goes to block.ini and Check still
// counts.
TEST_F(NameEntry, GameThatKeepsNoRecordsWritesOnlyTheName) {
  Game.Session.WritesRecords = false;
  Game.Session.Mode = ModeNormalGame;
  Game.Session.ScoreRank = 0;
  Game.Session.TimeRank = Game.Session.BrokenRank = RecordNotPlaced;
  End();
  EXPECT_EQ(Game.Settings.Check, 1);
  EXPECT_NE(Ini().find("NameEntry=ABCDEFGH"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir / "record"));
}

TEST_F(NameEntry, ShowsTheResult) {
  auto& s = Game.Session;
  s.Mode = ModeNormalGame;
  // 754321 ms is 12 minutes, 34 seconds and 321 ms, drawn as 12'34"321.
  s.Score = 12345, s.PlayTime = 754321, s.Broken = 321;
  s.ScoreRank = 0, s.TimeRank = RecordNotPlaced, s.BrokenRank = 4;
  // Parks the pointer in the bottom corner, away from the texts checked below.
  PointAt(0, 239);
  Frame();
  EXPECT_TRUE(ShowsText("Entry Your Name", 1, 1));
  EXPECT_TRUE(ShowsText("12345", 22, 4));
  EXPECT_TRUE(ShowsText("12'34\"321", 18, 6));
  // Ranks are shown counting from 1: 0 gives [1] and 4 gives [5]. The time was not placed, so its
  // line has no bracket at all.
  EXPECT_TRUE(ShowsText("[1]", 28, 4));
  EXPECT_FALSE(ShowsText("[", 28, 6));
  EXPECT_TRUE(ShowsText("[5]", 28, 8));
  EXPECT_TRUE(ShowsText("BCDEFGH", 17, 10));  // the first under the cursor bar
  // Samples of the grid in text cells of 8 pixels. '?' is row 1, column 15: x is (32 + 240) / 8 =
  // 34 and y is (88 + 16) / 8 = 13.
  EXPECT_TRUE(ShowsText("0", 4, 13));
  EXPECT_TRUE(ShowsText("?", 34, 13));
  EXPECT_TRUE(ShowsText("A", 6, 15));
  EXPECT_TRUE(ShowsText("o", 34, 21 - 2));
  // The same screen follows the mode at the next frame: Stage Select shows [New] beside the beaten
  // record in place of a rank, and the most hits in place of the blocks broken.
  s.Mode = ModeStageSelect;
  s.NewScoreRecord = false, s.NewTimeRecord = true, s.MaxHit = 42;
  Frame();
  EXPECT_TRUE(ShowsText("Max Hit :", 8, 8));
  EXPECT_TRUE(ShowsText("[New]", 28, 6));
  EXPECT_FALSE(ShowsText("[New]", 28, 4));
}

}  // namespace
}  // namespace tabi::test
