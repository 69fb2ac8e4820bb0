// The stage editor's document: what each edit does to the stage, the undo
// history, and where a theme is read from and saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/fixtures.h"
#include "content/qdarc.h"
#include "frontend/editor_files.h"
#include "frontend/editor_model.h"

namespace tabi {
namespace {

// The top rows of the current stage as the view shows them: the kind, or '.',
// and the shape after a colon where there is one ("3:3" is a left half).
std::vector<std::string> Rows(const TEditorModel& m, std::int32_t rows, std::int32_t columns = 8) {
  std::vector<std::string> out;
  for (std::int32_t y = 0; y < rows; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < columns; ++x) {
      const TStageCell c = m.CellAt(x, y);
      row += c.Kind < 0 ? '.' : static_cast<char>('0' + c.Kind);
      row += c.Shape == 0 ? ' ' : static_cast<char>('0' + c.Shape);
    }
    out.push_back(row);
  }
  return out;
}

using TRows = std::vector<std::string>;

TEST(EditorModel, PaintEraseLineAndRectangle) {
  TEditorModel m;
  const TBrush one{1, 0, TBrushShape::Single}, bomb{8, 2, TBrushShape::Single};
  m.Paint(0, 0, one);
  m.Line(1, 1, 5, 3, &bomb);
  m.Rectangle(6, 0, 7, 1, &one);
  m.Erase(3, 2);
  EXPECT_EQ(Rows(m, 4), (TRows{"1 . . . . . 1 1 ", ". 8 . . . . 1 1 ", ". . 8 . . . . . ", ". . . . 8 8 . . "}));
  EXPECT_EQ(m.CellAt(1, 1).Variant, 2);
  m.Rectangle(0, 0, 7, 3, nullptr);  // erases all of it
  EXPECT_EQ(Rows(m, 4), TRows(4, ". . . . . . . . "));
}

TEST(EditorModel, TwoCellBlocksArePlacedAndRemovedWhole) {
  TEditorModel m;
  const TBrush wide{3, 1, TBrushShape::Wide}, tall{9, 7, TBrushShape::Tall}, one{0, 0, TBrushShape::Single};
  m.Paint(0, 0, wide);
  m.Paint(2, 0, tall);
  EXPECT_EQ(Rows(m, 2, 4), (TRows{"333491. ", ". . 92. "}));
  m.Paint(1, 1, wide);  // over the tall block's lower half: all of it goes
  EXPECT_EQ(Rows(m, 2, 4), (TRows{"3334. . ", ". 3334. "}));
  m.Paint(1, 0, one);  // over the right half: the left half goes too
  m.Erase(2, 1);       // the right half: the left goes too
  EXPECT_EQ(Rows(m, 2, 4), (TRows{". 0 . . ", ". . . . "}));
  // A line (or a drag in pieces) of two-cell blocks places every other cell.
  m.BeginStroke();
  m.Line(0, 3, 2, 3, &wide);
  m.Line(2, 3, 4, 3, &wide);
  m.EndStroke();
  m.Line(0, 4, 0, 7, &tall);
  EXPECT_EQ(Rows(m, 8, 6).back().substr(0, 2), "92");
  EXPECT_EQ(Rows(m, 8, 6)[3], "333433343334");
  EXPECT_EQ(Rows(m, 8, 6)[6].substr(0, 2), "91");
  // A block that does not fit the grid places nothing and removes nothing.
  m.Paint(23, 5, one);
  m.Paint(23, 5, wide);
  m.Paint(4, 23, tall);
  EXPECT_EQ(m.CellAt(23, 5).Kind, 0);
  EXPECT_EQ(m.CellAt(4, 23).Kind, -1);
}

TEST(EditorModel, MirrorAndReverseView) {
  TEditorModel m;
  m.Mirror = true;
  m.Paint(0, 0, TBrush{2, 0, TBrushShape::Wide});
  m.Paint(3, 1, TBrush{5, 0, TBrushShape::Single});
  m.Paint(11, 2, TBrush{6, 0, TBrushShape::Wide});  // its own mirror: placed once
  const TTheme& t = m.Theme();
  EXPECT_EQ(t.Shapes[0][22][0], 3);
  EXPECT_EQ(t.Shapes[0][23][0], 4);
  EXPECT_EQ(t.Kinds[0][20][1], 5);
  EXPECT_EQ(t.Shapes[0][11][2], 3);
  EXPECT_EQ(t.Shapes[0][12][2], 4);
  m.Mirror = false;
  m.Reverse = true;
  // A tall block drawn at the top of the reverse view is stored at the bottom, upper half first.
  m.Paint(5, 0, TBrush{4, 3, TBrushShape::Tall});
  EXPECT_EQ(t.Shapes[0][5][22], 1);
  EXPECT_EQ(t.Shapes[0][5][23], 2);
  EXPECT_EQ(m.CellAt(5, 0).Shape, 1);
  EXPECT_EQ(m.CellAt(5, 1).Shape, 2);
  m.Erase(5, 1);
  EXPECT_EQ(t.Kinds[0][5][22], -1);
  EXPECT_EQ(t.Kinds[0][5][23], -1);
}

TEST(EditorModel, StageOperations) {
  TEditorModel m;
  for (std::int32_t s = 0; s < 4; ++s) {
    m.Stage = s;
    m.Paint(s, 0, TBrush{static_cast<std::int8_t>(s), 0, TBrushShape::Single});
  }
  auto kindAt = [&](std::int32_t s, std::int32_t x) { return m.Theme().Kinds[s][x][0]; };
  m.CopyStage(1, 5);
  EXPECT_EQ(kindAt(5, 1), 1);
  m.SwapStages(0, 2);
  EXPECT_EQ(kindAt(0, 2), 2);
  EXPECT_EQ(kindAt(2, 0), 0);
  m.MoveStage(0, 3);  // 2 1 0 3 -> 1 0 3 2
  EXPECT_EQ(kindAt(0, 1), 1);
  EXPECT_EQ(kindAt(1, 0), 0);
  EXPECT_EQ(kindAt(2, 3), 3);
  EXPECT_EQ(kindAt(3, 2), 2);
  m.MoveStage(3, 0);  // back
  EXPECT_EQ(kindAt(0, 2), 2);
  EXPECT_EQ(kindAt(3, 3), 3);
  m.ClearStage(0);
  EXPECT_EQ(kindAt(0, 2), -1);
  m.SetLastStage(4);
  EXPECT_EQ(m.Theme().LastStage, 4);
  std::string error;
  EXPECT_TRUE(m.SetTitle("Seventeen bytes!!", error));
  EXPECT_FALSE(m.SetTitle("Eighteen bytes!!!!", error));
  EXPECT_NE(error.find("at most 17"), std::string::npos);
  EXPECT_EQ(FieldText(m.Theme().Title), "Seventeen bytes!!");
}

TEST(EditorModel, UndoAndRedoReachBackOverStages) {
  TEditorModel m;
  std::vector<TBytes> states{ThemeToBytes(m.Theme())};
  for (std::int32_t i = 0; i < 300; ++i) {
    m.Stage = i % StageCount;
    m.Paint(i % GridSize, (i / GridSize) % GridSize, TBrush{static_cast<std::int8_t>(i % 10), 0, TBrushShape::Single});
    states.push_back(ThemeToBytes(m.Theme()));
  }
  m.MarkSaved();
  std::int32_t undone = 0;
  while (m.CanUndo()) {
    m.Undo();
    ++undone;
    ASSERT_EQ(ThemeToBytes(m.Theme()), states[states.size() - 1 - static_cast<std::size_t>(undone)]);
    EXPECT_EQ(m.Stage, (300 - undone) % StageCount);  // the stage the step changed
    EXPECT_TRUE(m.Dirty());
  }
  EXPECT_GE(undone, 200);
  while (m.CanRedo()) m.Redo();
  EXPECT_EQ(ThemeToBytes(m.Theme()), states.back());
  EXPECT_FALSE(m.Dirty());

  // A new edit after an undo drops the steps undone; a drag is one step.
  m.Undo();
  m.BeginStroke();
  m.Paint(0, 23, TBrush{});
  m.Paint(1, 23, TBrush{});
  m.EndStroke();
  EXPECT_FALSE(m.CanRedo());
  m.Undo();
  EXPECT_EQ(ThemeToBytes(m.Theme()), states[states.size() - 2]);
  // Changing nothing is no step.
  m.Erase(20, 20);
  EXPECT_TRUE(m.CanRedo());
}

// The comments go back and forth with the steps that changed them, and only
// with those: edits of cells in between leave them as they are.
TEST(EditorModel, UndoAndRedoOfTheComments) {
  TEditorModel m;
  m.Open(m.Theme(), "[Comment1]\nfirst\n");
  m.Paint(0, 0, TBrush{});
  m.SetComments("[Comment1]\nsecond\n");
  m.Paint(1, 0, TBrush{});
  m.Undo();
  EXPECT_EQ(m.Comments(), "[Comment1]\nsecond\n");
  EXPECT_TRUE(m.CommentsChanged());
  m.Undo();
  EXPECT_EQ(m.Comments(), "[Comment1]\nfirst\n");
  EXPECT_FALSE(m.CommentsChanged());  // as opened: nothing to write
  m.Undo();
  EXPECT_EQ(m.Comments(), "[Comment1]\nfirst\n");
  m.Redo();
  m.Redo();
  EXPECT_EQ(m.Comments(), "[Comment1]\nsecond\n");
  EXPECT_TRUE(m.CommentsChanged());
  m.Redo();
  EXPECT_EQ(m.Comments(), "[Comment1]\nsecond\n");
  EXPECT_EQ(m.CellAt(1, 0).Kind, 0);
}

struct TEditorFilesTest : ::testing::Test {
  testing::TTempDir game, user;
  TEditorModel model;
  const TBytes bundled = ReadWholeFile(std::string(TABI_GAME_DIR) + "/stage/2424v03.bt2", MaxArchiveFileSize);
};

TEST_F(TEditorFilesTest, OpeningEditingNothingAndSavingGivesTheSameBytes) {
  testing::WriteFile(game.Path() + "stage/2424v03.bt2", bundled);
  TEditorTarget target = OpenThemeForEditing(PortableGameDirs(game.Path()), "2424v03", model);
  EXPECT_EQ(target.Message, "");
  EXPECT_TRUE(target.AskBeforeReplacing);  // the portable game's own file
  EXPECT_EQ(target.ArchivePath, game.Path() + "stage/2424v03.bt2");
  EXPECT_FALSE(model.Dirty());
  std::string error;
  ASSERT_TRUE(SaveEditedTheme(target, model, error)) << error;
  EXPECT_EQ(ReadWholeFile(target.ArchivePath, MaxArchiveFileSize), bundled);
  EXPECT_FALSE(std::filesystem::exists(game.Path() + "stage/2424v03.exp"));  // no comments: none written
}

TEST_F(TEditorFilesTest, ANewNameStartsAnEmptyTheme) {
  TEditorTarget target = OpenThemeForEditing(PortableGameDirs(game.Path()), "mine.bt2", model);
  EXPECT_EQ(FieldText(model.Theme().Title), "mine");
  EXPECT_EQ(model.Theme().LastStage, 15);
  EXPECT_EQ(target.ArchivePath, game.Path() + "stage/mine.bt2");
  EXPECT_FALSE(target.AskBeforeReplacing);
  model.Paint(3, 3, TBrush{7, 0, TBrushShape::Single});
  model.SetComments("[Comment1]\nboom\n");
  std::string error;
  ASSERT_TRUE(SaveEditedTheme(target, model, error)) << error;
  TTheme back;
  ASSERT_TRUE(LoadTheme(game.Path(), "mine.bt2", back));
  EXPECT_EQ(back.Kinds[0][3][3], 7);
  EXPECT_EQ(ReadWholeFile(game.Path() + "stage/mine.exp", MaxCommentFileSize).size(), 16u);
}

// Only the name counts: what the player gives never reaches out of stage/.
TEST_F(TEditorFilesTest, ANameWithFoldersStaysInTheStageFolder) {
  const std::pair<const char*, const char*> cases[] = {{"../../escape", "escape.bt2"},
                                                       {"sub\\dir\\theirs.BT2", "theirs.bt2"},
                                                       {"", "untitled.bt2"},
                                                       {"..", "untitled.bt2"}};
  for (const auto& [name, file] : cases) {
    const TEditorTarget target = OpenThemeForEditing(PortableGameDirs(game.Path()), name, model);
    EXPECT_EQ(target.ArchivePath, game.Path() + "stage/" + file) << name;
  }
}

TEST_F(TEditorFilesTest, AnInstalledGameSavesThePlayersOwnCopy) {
  testing::WriteFile(game.Path() + "stage/2424v03.bt2", bundled);
  testing::WriteFile(game.Path() + "stage/2424v03.exp", TBytes{'[', 'C', ']'});
  const TGameDirs dirs{game.Path(), user.Path(), user.Path()};
  TEditorTarget target = OpenThemeForEditing(dirs, "2424v03", model);
  EXPECT_EQ(target.ArchivePath, user.Path() + "stage/2424v03-2.bt2");
  EXPECT_NE(target.Message.find("stage/2424v03-2.bt2"), std::string::npos);
  model.Erase(0, 0);
  std::string error;
  ASSERT_TRUE(SaveEditedTheme(target, model, error)) << error;
  EXPECT_EQ(ReadWholeFile(game.Path() + "stage/2424v03.bt2", MaxArchiveFileSize), bundled);
  EXPECT_EQ(ReadWholeFile(user.Path() + "stage/2424v03-2.exp", MaxCommentFileSize).size(), 3u);  // comments go along
}

TEST_F(TEditorFilesTest, ADamagedThemeIsNeverOverwritten) {
  const TBytes damaged(bundled.begin(), bundled.begin() + 300);
  testing::WriteFile(game.Path() + "stage/bad.bt2", damaged);
  testing::WriteFile(game.Path() + "stage/bad-2.bt2", damaged);
  TEditorTarget target = OpenThemeForEditing(PortableGameDirs(game.Path()), "bad", model);
  EXPECT_NE(target.Message.find("stage/bad.bt2 cannot be read"), std::string::npos) << target.Message;
  EXPECT_NE(target.Message.find("saved as stage/bad-3.bt2"), std::string::npos) << target.Message;
  model.Paint(0, 0, TBrush{});
  std::string error;
  ASSERT_TRUE(SaveEditedTheme(target, model, error)) << error;
  EXPECT_EQ(ReadWholeFile(game.Path() + "stage/bad.bt2", MaxArchiveFileSize), damaged);
  EXPECT_TRUE(FileExists(game.Path() + "stage/bad-3.bt2"));
}

// One that cannot be read at all (here a directory of its name) is left as it is too.
TEST_F(TEditorFilesTest, AnUnreadableThemeIsNeverOverwritten) {
  std::filesystem::create_directories(game.Path() + "stage/locked.bt2");
  TEditorTarget target = OpenThemeForEditing(PortableGameDirs(game.Path()), "locked", model);
  EXPECT_NE(target.Message.find("stage/locked.bt2 cannot be read"), std::string::npos) << target.Message;
  EXPECT_EQ(target.ArchivePath, game.Path() + "stage/locked-2.bt2");
  model.Paint(0, 0, TBrush{});
  std::string error;
  ASSERT_TRUE(SaveEditedTheme(target, model, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(game.Path() + "stage/locked.bt2"));
  EXPECT_TRUE(FileExists(game.Path() + "stage/locked-2.bt2"));
}

}  // namespace
}  // namespace tabi
