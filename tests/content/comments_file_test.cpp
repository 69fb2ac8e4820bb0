// One stage's comment replaced in a comments file, read back as the game reads it.
#include <gtest/gtest.h>

#include "content/comments_file.h"

namespace tabi {
namespace {

using TLines = std::vector<std::string>;

TEST(CommentsFile, OneStagesCommentIsReplacedInPlaceOrInOrder) {
  struct TCase {
    const char* Name;
    std::string File;
    std::int32_t Stage;
    TLines Lines;
    std::string Expected;
  } cases[] = {
      {"new file", "", 2, {"A", "B"}, "[Comment1]\n[Comment2]\n[Comment3]\nA\nB\n"},
      {"replaced, CR LF and the remark kept",
       "# mine\r\n[Comment1]\r\nold\r\nolder\r\n[Comment2]\r\ntwo\r\n",
       0,
       {"new"},
       "# mine\r\n[Comment1]\r\nnew\r\n[Comment2]\r\ntwo\r\n"},
      {"put in order",
       "[Comment1]\none\n[Comment2]\n[Comment3]\nthree\n",
       1,
       {"two"},
       "[Comment1]\none\n[Comment2]\ntwo\n[Comment3]\nthree\n"},
      {"after the last", "[Comment1]\none", 2, {"three"}, "[Comment1]\none\n[Comment2]\n[Comment3]\nthree\n"},
      {"removed, the last", "[Comment1]\none\n[Comment2]\ntwo\n", 1, {}, "[Comment1]\none\n"},
      {"removed, before another", "[Comment1]\none\n[Comment2]\ntwo\n", 0, {}, "[Comment1]\n[Comment2]\ntwo\n"},
      // A line of an odd file that ends in a CR of its own (the reader drops
      // only the one before the LF, or at the end): it keeps that CR.
      {"a line ending in CR kept",
       "[Comment1]\none\n[Comment2]\ntwo\r\r",
       0,
       {"1"},
       "[Comment1]\n1\n[Comment2]\ntwo\r\r\n"},
  };
  for (const TCase& c : cases) {
    const std::string file = WithStageComment(c.File, c.Stage, c.Lines);
    EXPECT_EQ(file, c.Expected) << c.Name;
    // Read back as the game reads it: this stage's lines, the others' as they were.
    for (std::int32_t s = 0; s < 16; ++s)
      EXPECT_EQ(StageCommentLines(file, s), s == c.Stage ? c.Lines : StageCommentLines(c.File, s)) << c.Name << s;
  }
}

// An odd file whose comment holds a later stage's header as a line (the reader
// ends a comment only at the next stage's header): written again, that line
// would be found first for its stage, so it goes and the later stage keeps its comment.
TEST(CommentsFile, AHeaderInsideAnotherCommentIsDropped) {
  const std::string odd = "[Comment1]\none\n[Comment3]\nthree\n";
  ASSERT_EQ(StageCommentLines(odd, 0), (TLines{"one", "[Comment3]", "three"}));
  const std::string file = WithStageComment(odd, 1, {"two"});
  EXPECT_EQ(file, "[Comment1]\none\nthree\n[Comment2]\ntwo\n[Comment3]\nthree\n");
  EXPECT_EQ(StageCommentLines(file, 2), (TLines{"three"}));
}

TEST(CommentsFile, LinesTheGameWouldReadOtherwiseAreRefused) {
  EXPECT_EQ(CommentLinesProblem({"fine", std::string(40, 'x')}), "");
  EXPECT_NE(CommentLinesProblem(TLines(6, "x")).find("at most 5 lines"), std::string::npos);
  EXPECT_NE(CommentLinesProblem({std::string(41, 'x')}).find("line 1 is 41 bytes long"), std::string::npos);
  EXPECT_NE(CommentLinesProblem({"ok", "# no"}).find("line 2 starts with #"), std::string::npos);
  EXPECT_NE(CommentLinesProblem({"[Comment3] x"}).find("header"), std::string::npos);
}

}  // namespace
}  // namespace tabi
