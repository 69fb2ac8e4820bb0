// The command line: what each option takes, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace tabi {
namespace {

TEST(CommandLine, WarpAndEditNeedATheme) {
  struct TCase {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  const std::vector<TCase> cases = {
      {{"--warp", "hanabi", "3"}, ""},
      {{"--warp", "", "1"}, "--warp needs the name of a theme"},
      {{"--warp", "hanabi", "17"}, "--warp needs a stage from 1 to 16"},
      {{"--warp", "hanabi"}, ""},
      {{"--warp"}, "--warp needs a value"},
      {{"--edit", "mine"}, ""},
      {{"--edit", "mine", "--script", "s.demo"}, ""},
      {{"--edit", ""}, "--edit needs the name of a theme"},
      {{"--edit", "mine", "--warp", "hanabi"}, "--edit and --warp exclude each other"},
  };
  for (const TCase& c : cases) {
    TOptions o;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, o, error), std::string(c.error).empty()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tabi
