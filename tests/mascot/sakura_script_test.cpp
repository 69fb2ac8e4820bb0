// Texts inserted into SAKURA Script: control bytes, escaping, the title table,
// the explain text and the order of the placeholders.
#include <gtest/gtest.h>

#include "mascot/sakura_script.h"

namespace tabi {
namespace {

struct TTextCase {
  const char* Name;
  std::string In;
  std::string Out;
};

TEST(SakuraScript, RemoveControlBytesKeepsWholeCharacters) {
  const TTextCase cases[] = {
      {"plain", "Stage A", "Stage A"},
      {"line ends and tabs",
       std::string("a\r\nb\tc\x7F"
                   "d"),
       "abcd"},
      {"NUL in the middle", std::string("ab\0cd", 5), "abcd"},
      {"double-byte kept", "\x95\x5C\x83\x5C", "\x95\x5C\x83\x5C"},  // 表ソ
      {"lead byte before a control byte", "x\x81\ny", "xy"},
      {"lead byte at the end", "abc\x81", "abc"},
      {"half-width katakana", "\xB1\xB2", "\xB1\xB2"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveControlBytes(c.In), c.Out) << c.Name;
}

TEST(SakuraScript, EscapeDoublesBackslashesThenMarksPercent) {
  const TTextCase cases[] = {
      {"backslash", "a\\b", "a\\\\b"},
      {"percent", "100%", "100\\%"},
      {"backslash before percent", "\\%", "\\\\\\%"},
      {"second byte 0x5C untouched", "\x95\x5C\x83\x5C", "\x95\x5C\x83\x5C"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeScriptText(c.In), c.Out) << c.Name;
}

TEST(SakuraScript, ThemeTitleShowsWhatTheFontDraws) {
  const TTextCase cases[] = {
      {"every code", "@^_&`{}~", "!.\x81\xA9_\x81\xA8 \x81\x9F\x81\xA1"},
      {"ampersand ends as underscore", "A&B", "A_B"},
      {"second bytes 0x5F and 0x7E untouched", "\x83\x5F\x83\x7E", "\x83\x5F\x83\x7E"},  // ダミ
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertThemeTitle(c.In), c.Out) << c.Name;
}

TEST(SakuraScript, ThemeTextIsSafeConvertedAndEscaped) {
  // "}" and "_" as ◆ and ←, "\" doubled, "%" marked, CR LF and NUL gone.
  EXPECT_EQ(ThemeText(std::string("}Q_\\%\r\n\0!", 9)), "\x81\x9FQ\x81\xA9\\\\\\%!");
}

TEST(SakuraScript, ExplainTextEndsEveryLineWithBackslashN) {
  EXPECT_EQ(ExplainText({" "}), "");
  EXPECT_EQ(ExplainText({}), "");
  EXPECT_EQ(ExplainText({" ", "50% off", "C:\\"}), " \\n50\\% off\\nC:\\\\\\n");
  EXPECT_EQ(ExplainText({" ", std::string("a\rb\0c", 5)}), " \\nabc\\n");
}

TEST(SakuraScript, PlaceholdersAreReplacedInOrder) {
  // A "$theme" and "$stage" inside the comment are filled in too; a "$explain"
  // inside the title is not.
  EXPECT_EQ(ReplacePlaceholders("[$explain|$theme|$stage|$stage]", "on $theme at $stage", "T$explain", "3"),
            "[on T$explain at 3|T$explain|3|3]");
  EXPECT_EQ(ReplacePlaceholders("$Theme $themes", "", "X", "1"), "$Theme Xs");
}

}  // namespace
}  // namespace tabi
