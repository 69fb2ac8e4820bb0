// The checks an author hears about: each names its stage and cell; the theme
// writer's archive reads back and keeps the old files on a failed write.
#include <gtest/gtest.h>

#include "content/qdarc.h"
#include "content/stage_checks.h"
#include "content/theme_writer.h"
#include "fixtures.h"

namespace tabi {
namespace {

// Damages an otherwise playable theme one way at a time and checks what the author is told, then
// saves a theme and reads it back. Each case's Draw plants a single fault, and CheckStages must
// answer with exactly one warning, whose fields and printed line are compared. A second test feeds
// it sound stages and expects silence. The save test goes through SaveThemeFiles and LoadTheme,
// then uses the write fault hook, which stays set until cleared, to stop a second save before its
// rename.
struct TCheckCase {
  const char* Name;
  void (*Draw)(TTheme&);
  TStageCheck Check;
  std::int32_t Stage, X, Y;
  const char* Line;
};

TEST(StageChecks, EachFaultNamesItsStageAndCell) {
  const TCheckCase cases[] = {
      {"lone upper half", [](TTheme& t) { t.Kinds[0][4][23] = 1, t.Shapes[0][4][23] = 1; }, TStageCheck::LoneHalf, 0, 4,
       23, "stage 1, column 4, row 23: half block without its partner"},
      {"lone right half", [](TTheme& t) { t.Kinds[1][0][2] = 1, t.Shapes[1][0][2] = 4; }, TStageCheck::LoneHalf, 1, 0,
       2, "stage 2, column 0, row 2: half block without its partner"},
      {"halves differ",
       [](TTheme& t) {
         // Shapes 3 and 4 side by side pair up as a wide block of one kind, so the variant set on
         // the right cell is the only difference. The warning names the left cell.
         t.Kinds[2][5][6] = 3, t.Shapes[2][5][6] = 3, t.Kinds[2][6][6] = 3, t.Shapes[2][6][6] = 4,
         t.Variants[2][6][6] = 1;
       },
       TStageCheck::HalvesDiffer, 2, 5, 6,
       "stage 3, column 5, row 6: the two halves of a block differ in kind or variant"},
      {"only a 20-hit block", [](TTheme& t) { t.Kinds[3][12][12] = 9, t.Variants[3][12][12] = 4; },
       TStageCheck::NothingToBreak, 3, -1, -1,
       "stage 4 has no block that must be broken: the game clears it as soon as the ball is launched"},
      {"blocks after the last stage",
       [](TTheme& t) {
         t.LastStage = 4;
         // The test body puts a block at 12,12 in every stage. Unless the unplayed ones are
         // emptied here, each would bring its own warning and the count of one would fail.
         for (std::int32_t s = 5; s < StageCount; ++s) t.Kinds[s][12][12] = -1;
         // Two blocks in one unplayed stage give one warning. It names column 9, row 3 and not
         // column 2, row 8: the upper row counts before the column further left.
         t.Kinds[7][9][3] = 0, t.Kinds[7][2][8] = 0;
       },
       TStageCheck::AfterLastStage, 7, 9, 3, "stage 8 holds blocks but is never played: the theme ends at stage 5"},
  };
  for (const TCheckCase& c : cases) {
    TTheme t = testing::MakeTheme("MGS4STG", 122, "T");
    for (std::int32_t s = 0; s < StageCount; ++s) t.Kinds[s][12][12] = 0;  // every stage playable
    // Draw runs after the loop so that a case can overwrite cell 12,12, as the 20-hit case does
    // with kind 9.
    c.Draw(t);
    const std::vector<TStageWarning> warnings = CheckStages(t);
    // An ASSERT, because the lines below read warnings[0].
    ASSERT_EQ(warnings.size(), 1u) << c.Name;
    EXPECT_EQ(warnings[0].Check, c.Check) << c.Name;
    EXPECT_EQ(warnings[0].Stage, c.Stage) << c.Name;
    EXPECT_EQ(warnings[0].X, c.X) << c.Name;
    EXPECT_EQ(warnings[0].Y, c.Y) << c.Name;
    EXPECT_EQ(StageWarningLine(warnings[0]), c.Line) << c.Name;
  }
}

TEST(StageChecks, SoundStagesAndUnplayedEmptyStagesAreQuiet) {
  TTheme t = testing::MakeTheme("MGS4STG", 122, "T");
  t.LastStage = 1;
  // Variant 5 of kind 9 counts as a block to break, while variant 4 in the table above does not.
  t.Kinds[0][0][0] = 9, t.Variants[0][0][0] = 5;                                          // a hard block of one hit
  t.Kinds[1][3][3] = t.Kinds[1][3][4] = 2, t.Shapes[1][3][3] = 1, t.Shapes[1][3][4] = 2;  // a tall block
  EXPECT_TRUE(CheckStages(t).empty());
}

TEST(ThemeWriter, WritesTheArchiveAndCommentsTheGameReads) {
  testing::TTempDir dir;
  TTheme t = testing::MakeTheme("MGS4STG", 122, "Written");
  t.Kinds[3][1][2] = 7;
  const std::string archive = dir.Path() + "stage/new.bt2";
  SaveThemeFiles(archive, t, std::string("[Comment1]\nhi\n"));
  TTheme back;
  ASSERT_TRUE(LoadTheme(dir.Path(), "new.bt2", back));
  EXPECT_EQ(ThemeToBytes(back), ThemeToBytes(t));
  const TBytes exp = ReadWholeFile(dir.Path() + "stage/new.exp", MaxCommentFileSize);
  EXPECT_EQ(std::string(exp.begin(), exp.end()), "[Comment1]\nhi\n");
  // Only the last extension is replaced, whatever its case, and the dot in the directory name is
  // not taken for one.
  EXPECT_EQ(CommentsPathOf("a.b/stage/x.BT2"), "a.b/stage/x.exp");
  EXPECT_EQ(CommentsPathOf("a.b/noext"), "a.b/noext.exp");

  // A write that fails halfway leaves both old files whole.
  const TBytes oldArchive = ReadWholeFile(archive, MaxArchiveFileSize);
  SetWriteFaultHook([](TWriteStep step, std::size_t) {
    if (step == TWriteStep::BeforeRename) throw EInOutError("disk full");
  });
  // The new archive must differ from the old one, or the comparison after the failed save would
  // prove nothing.
  t.Kinds[3][1][2] = 8;
  EXPECT_THROW(SaveThemeFiles(archive, t, std::string("[Comment1]\nbye\n")), EInOutError);
  // Clears the hook so that later saves in this process do not throw.
  SetWriteFaultHook({});
  EXPECT_EQ(ReadWholeFile(archive, MaxArchiveFileSize), oldArchive);
  const TBytes expAfter = ReadWholeFile(dir.Path() + "stage/new.exp", MaxCommentFileSize);
  EXPECT_EQ(std::string(expAfter.begin(), expAfter.end()), "[Comment1]\nhi\n");
}

}  // namespace
}  // namespace tabi
