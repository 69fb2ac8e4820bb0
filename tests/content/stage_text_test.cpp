// The stage text form: exact round trips and errors that name file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/stage_text.h"
#include "fixtures.h"

namespace tabi {
namespace {

// Turns themes into stage text and back, and compares bytes, error messages and warnings. FromText
// parses under the fixed name x.stage, so expected messages begin with that name and a line number
// counted from 1; ErrorOf turns a thrown EStageTextError into its message. The error tests swap
// one line of a generated text or join stages by hand, and work out the expected line from the
// text's layout. The last test cuts its input out of the format document in the source tree.
TBytes FromText(const std::string& text, std::vector<std::string>* warningsOut = nullptr) {
  std::vector<std::string> warnings;
  TBytes b = StageSetFromText(text, "x.stage", warnings);
  if (warningsOut) *warningsOut = warnings;
  return b;
}

// Text that parses gives "no error", so a missing error shows up as a plain string mismatch.
// Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    FromText(text);
  } catch (const EStageTextError& e) {
    return e.what();
  }
  return "no error";
}

TEST(StageText, AnyStageSetRoundTripsExactly) {
  TTheme t = testing::MakeTheme("MGS4", 121, "Odd \"title\"\x82\xa0");
  t.Padding1 = {1, 2, 3};
  t.Author[10] = 'z';  // a byte after the author's NUL
  t.Reserved = -5;
  // Last-stage 40, like kind 100, variant -7 and shape 9 below, lies outside what the game
  // accepts. The text must carry such values unchanged, because whole byte images are compared.
  t.LastStage = 40;
  t.Kinds[3][0][0] = 9, t.Variants[3][0][0] = 4;
  t.Kinds[3][1][0] = 100, t.Variants[3][2][0] = -7, t.Shapes[3][3][0] = 9;
  t.Shapes[4][5][5] = 3, t.Shapes[4][6][5] = 4, t.Kinds[4][5][5] = 2, t.Kinds[4][6][5] = 2;
  const TBytes bytes = ThemeToBytes(t);
  for (bool reverse : {false, true}) {
    const std::string text = StageSetToText(t, reverse);
    TTheme back;
    // ThemeFromBytes keeps odd values as they are. LoadThemeFromBytes would not do here, as it
    // brings a last stage that is too high down to 15.
    ASSERT_TRUE(ThemeFromBytes(FromText(text), back));
    if (!reverse) {
      EXPECT_EQ(ThemeToBytes(back), bytes);
    } else {
      // Reversing turns row y into row 23 - y, so the kind 100 set at column 1, row 0 comes back
      // at row 23.
      EXPECT_EQ(back.Kinds[3][1][23], 100);
      // Reversing a second time must give the text of the untouched theme, with rows and block
      // halves back in place.
      EXPECT_EQ(StageSetToText(back, true), StageSetToText(t, false));
    }
  }
}

TEST(StageText, ErrorsNameTheFileAndTheLine) {
  TTheme t = testing::MakeTheme("MGS4STG", 122, "T");
  const std::string good = StageSetToText(t, false);
  // Copies the good text line by line and puts the replacement at the given index, counted from 0.
  // A last line without a newline would be dropped.
  auto withLine = [&](std::size_t lineIndex, const std::string& replacement) {
    std::string text;
    std::size_t n = 0, at = 0;
    for (std::size_t end; (end = good.find('\n', at)) != std::string::npos; at = end + 1, ++n)
      text += (n == lineIndex ? replacement : good.substr(at, end - at)) + "\n";
    return text;
  };
  // Line 12 (index 11) is the first row of stage 1.
  ASSERT_EQ(good.substr(0, good.find("stage 1\n")).size() > 0, true);
  const std::size_t firstRow =
      static_cast<std::size_t>(
          std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.find("stage 1\n")), '\n')) +
      1;
  // A row is three pictures of 24 characters with a blank between them, the kind picture first.
  // The 'z' follows three dots, hence column 3.
  EXPECT_EQ(ErrorOf(withLine(firstRow, std::string(3, '.') + "z" + std::string(20, '.') + " " + std::string(24, '.') +
                                           " " + std::string(24, '.'))),
            "x.stage:" + std::to_string(firstRow + 1) +
                ": kind picture, column 3: 'z' is not . or 0-9 (? with a raw line for other values)");
  EXPECT_NE(ErrorOf(withLine(firstRow, "short"))
                .find("x.stage:" + std::to_string(firstRow + 1) + ": row 0 of stage 1: a row is"),
            std::string::npos);
  EXPECT_NE(ErrorOf(withLine(firstRow, "short")).find("(this one has 5 characters)"), std::string::npos);
  EXPECT_NE(ErrorOf(withLine(1, "colour 5")).find("x.stage:2: unknown header field 'colour'"), std::string::npos);
  // last-stage counts from 0, so 15 plays 16 stages; cutting the text before "stage 16" leaves 15.
  EXPECT_NE(ErrorOf(good.substr(0, good.find("stage 16"))).find("last-stage 15 plays 16 stages, this file gives 15"),
            std::string::npos);
  // A '?' stands for a value that a raw line has to give, and here none follows.
  EXPECT_NE(ErrorOf(withLine(firstRow, std::string(24, '?') + " " + std::string(24, '.') + " " + std::string(24, '.')))
                .find("has no raw line"),
            std::string::npos);
}

// Compares whole messages, so a warning with the wrong line number does not count.
bool HasWarning(const std::vector<std::string>& warnings, const std::string& text) {
  return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) { return w == text; });
}

TEST(StageText, FaultsTheGameSurvivesAreWarnings) {
  // Version 130 is outside 120 to 122 and brings one of the five warnings expected below.
  TTheme t = testing::MakeTheme("MGS4STG", 130, "T");
  t.LastStage = 2;
  t.Kinds[0][4][4] = 1, t.Shapes[0][4][4] = 1;                                               // no lower half
  t.Kinds[1][2][0] = 3, t.Shapes[1][2][0] = 3, t.Kinds[1][3][0] = 5, t.Shapes[1][3][0] = 4;  // wide, two kinds
  t.Kinds[2][0][0] = 9, t.Variants[2][0][0] = 2;                                             // only a 20-hit block
  t.Kinds[4][7][7] = 0;                                                                      // never played
  std::vector<std::string> warnings;
  const std::string text = StageSetToText(t, false);
  FromText(text, &warnings);
  // Gives the number, counted from 1, of the line beginning with the text. The newline put before
  // it ties the match to a line start, so "stage 1" is not found inside "last-stage 1".
  auto lineOf = [&](const std::string& start) {
    const auto at = static_cast<std::ptrdiff_t>(text.find("\n" + start)) + 1;
    return std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
  };
  const std::string stage1 = lineOf("stage 1\n"), stage2 = lineOf("stage 2\n"), stage3 = lineOf("stage 3\n"),
                    stage5 = lineOf("stage 5\n");
  // Row r stands r + 1 lines below its stage heading: row 4 is at heading + 5, and row 0 in the
  // next check at heading + 1.
  EXPECT_TRUE(HasWarning(
      warnings, "x.stage:" + std::to_string(std::stoi(stage1) + 5) + ": column 4: half block without its partner"));
  EXPECT_TRUE(HasWarning(warnings, "x.stage:" + std::to_string(std::stoi(stage2) + 1) +
                                       ": column 2: the two halves of a block differ in kind or variant"));
  EXPECT_TRUE(HasWarning(warnings, "x.stage:" + stage3 +
                                       ": stage 3 has no block that must be broken: the game clears it as soon as "
                                       "the ball is launched"));
  EXPECT_TRUE(
      HasWarning(warnings, "x.stage:" + lineOf("version") + ": the game loads only the versions 120, 121 and 122"));
  EXPECT_TRUE(HasWarning(
      warnings, "x.stage:" + stage5 + ": stage 5 holds blocks but is never played: the theme ends at stage 3"));
  // The other stages after last-stage are empty: nothing to say of them.
  EXPECT_EQ(warnings.size(), 5u);
}

// A stage set drawn by hand: trailing blanks, header fields left out, fewer
// than 16 stages, one stage too many.
TEST(StageText, HandWrittenSets) {
  const std::string empty = std::string(24, '.') + " " + std::string(24, '.') + " " + std::string(24, '.') + "\n";
  // The first row of a stage with a single block of kind 0 at column 0; the loop below adds 23
  // empty rows to make 24.
  const std::string block = "0" + std::string(23, '.') + " " + std::string(24, '.') + " " + std::string(24, '.') + "\n";
  auto stage = [&](int n) {
    std::string s = "stage " + std::to_string(n) + "\n" + block;
    for (int y = 1; y < 24; ++y) s += empty;
    return s;
  };
  const std::string header = "magic \"MGS4STG\"\nversion 122\ntitle \"Mine\"\n";
  TTheme t;
  ASSERT_TRUE(ThemeFromBytes(FromText(header + "last-stage 1\n" + stage(1) + stage(2)), t));
  EXPECT_EQ(t.LastStage, 1);
  EXPECT_EQ(t.Kinds[1][0][0], 0);
  EXPECT_EQ(t.Kinds[2][0][0], -1);  // the stages left out are empty
  EXPECT_EQ(t.Kinds[15][23][23], -1);
  EXPECT_EQ(FieldText(t.Author), "");

  std::string blanks;
  const std::string full = StageSetToText(t, false);
  // Adds a blank, a tab and a carriage return to each line, so the parser has to drop trailing
  // white space and accept CRLF line ends.
  for (std::size_t at = 0, end; (end = full.find('\n', at)) != std::string::npos; at = end + 1)
    blanks += full.substr(at, end - at) + " \t \r\n";
  EXPECT_EQ(FromText(blanks), ThemeToBytes(t));

  // The error points at the last-stage line, the fourth, and not at the end of the file where the
  // stages run out.
  EXPECT_EQ(ErrorOf(header + "last-stage 2\n" + stage(1) + stage(2)),
            "x.stage:4: last-stage 2 plays 3 stages, this file gives 2");
  EXPECT_EQ(ErrorOf("magic \"MGS4\"\ntitle \"Mine\"\nlast-stage 0\n" + stage(1)),
            "x.stage:4: header field 'version' is missing before the first stage");
  EXPECT_EQ(ErrorOf(header + "last-stage 0\n"),
            "x.stage:5: no stage: a stage set needs at least 'stage 1' and its 24 rows");
  std::string seventeen = header + "last-stage 15\n";
  for (int n = 1; n <= 17; ++n) seventeen += stage(n);
  EXPECT_EQ(ErrorOf(seventeen), "x.stage:" + std::to_string(4 + 16 * 25 + 1) + ": a stage set holds at most 16 stages");
}

// The example of docs/stage-format.md is a stage set that builds cleanly.
TEST(StageText, TheDocumentedExampleBuilds) {
  std::ifstream doc(std::string(TABI_SOURCE_DIR) + "/docs/stage-format.md");
  ASSERT_TRUE(doc.good());
  std::string line, example;
  bool inside = false;
  while (std::getline(doc, line)) {
    if (line == "### Example") inside = true;
    if (inside && line.rfind("Then ", 0) == 0) break;
    // Four leading blanks mark a code line in Markdown. They are cut off, and prose lines are
    // skipped.
    if (inside && line.rfind("    ", 0) == 0) example += line.substr(4) + "\n";
    // Empty lines are kept wherever they stand after the heading, so line numbers in a warning
    // refer to the extracted text and not to the document.
    if (inside && line.empty()) example += "\n";
  }
  std::vector<std::string> warnings;
  TTheme t;
  ASSERT_TRUE(ThemeFromBytes(FromText(example, &warnings), t));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(FieldText(t.Title), "My Theme");
  EXPECT_EQ(t.Kinds[0][11][14], 9);
}

}  // namespace
}  // namespace tabi
