// The stage text form: exact round trips and errors that name file and line.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/stage_text.h"
#include "fixtures.h"

namespace tabi {
namespace {

TBytes FromText(const std::string& text, std::vector<std::string>* warningsOut = nullptr) {
  std::vector<std::string> warnings;
  TBytes b = StageSetFromText(text, "x.stage", warnings);
  if (warningsOut) *warningsOut = warnings;
  return b;
}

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
  t.LastStage = 40;
  t.Kinds[3][0][0] = 9, t.Variants[3][0][0] = 4;
  t.Kinds[3][1][0] = 100, t.Variants[3][2][0] = -7, t.Shapes[3][3][0] = 9;
  t.Shapes[4][5][5] = 3, t.Shapes[4][6][5] = 4, t.Kinds[4][5][5] = 2, t.Kinds[4][6][5] = 2;
  const TBytes bytes = ThemeToBytes(t);
  for (bool reverse : {false, true}) {
    const std::string text = StageSetToText(t, reverse);
    TTheme back;
    ASSERT_TRUE(ThemeFromBytes(FromText(text), back));
    if (!reverse) {
      EXPECT_EQ(ThemeToBytes(back), bytes);
    } else {
      EXPECT_EQ(back.Kinds[3][1][23], 100);
      EXPECT_EQ(StageSetToText(back, true), StageSetToText(t, false));
    }
  }
}

TEST(StageText, ErrorsNameTheFileAndTheLine) {
  TTheme t = testing::MakeTheme("MGS4STG", 122, "T");
  const std::string good = StageSetToText(t, false);
  auto withLine = [&](std::size_t lineIndex, const std::string& replacement) {
    std::string text;
    std::size_t n = 0, at = 0;
    for (std::size_t end; (end = good.find('\n', at)) != std::string::npos; at = end + 1, ++n)
      text += (n == lineIndex ? replacement : good.substr(at, end - at)) + "\n";
    return text;
  };
  // Line 12 (index 11) is the first row of stage 1.
  ASSERT_EQ(good.substr(0, good.find("stage 1\n")).size() > 0, true);
  const std::size_t firstRow = static_cast<std::size_t>(std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.find("stage 1\n")), '\n')) + 1;
  EXPECT_EQ(ErrorOf(withLine(firstRow, std::string(3, '.') + "z" + std::string(20, '.') + " " + std::string(24, '.') + " " + std::string(24, '.'))),
            "x.stage:" + std::to_string(firstRow + 1) + ": column 3: 'z' is no kind");
  EXPECT_NE(ErrorOf(withLine(firstRow, "short")).find("x.stage:" + std::to_string(firstRow + 1) + ": a row is"), std::string::npos);
  EXPECT_NE(ErrorOf(withLine(1, "colour 5")).find("x.stage:2: unknown header field 'colour'"), std::string::npos);
  EXPECT_NE(ErrorOf(good.substr(0, good.find("stage 16"))).find("16 stages, this one 15"), std::string::npos);
  EXPECT_NE(ErrorOf(withLine(firstRow, std::string(24, '?') + " " + std::string(24, '.') + " " + std::string(24, '.'))).find("has no raw line"),
            std::string::npos);
}

TEST(StageText, UnpairedHalvesAndUnknownVersionsAreWarnings) {
  TTheme t = testing::MakeTheme("MGS4STG", 130, "T");
  t.Kinds[0][4][4] = 1, t.Shapes[0][4][4] = 1;
  std::vector<std::string> warnings;
  FromText(StageSetToText(t, false), &warnings);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("half block without its partner"), std::string::npos);
  EXPECT_NE(warnings[1].find("versions 120, 121 and 122"), std::string::npos);
}

}  // namespace
}  // namespace tabi
