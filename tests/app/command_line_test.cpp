// The command line: what each option takes, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace tabi {
namespace {

// Checks ParseCommandLine by its return value, the TOptions it fills and the exact text of its
// error, and UsageText by the lines it must contain. Two of the tests run tables of word lists,
// each case with a fresh TOptions and error string so that it cannot lean on the one before.
// Errors are compared whole, so a change of wording in the parser has to be made here as well.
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
    // One check serves both outcomes: an empty expected text makes the right side true, so the
    // parser must accept, and any other text means it must refuse.
    EXPECT_EQ(ParseCommandLine(c.args, o, error), std::string(c.error).empty()) << c.error;
    // This holds for accepted lines too, which must leave the error empty.
    EXPECT_EQ(error, c.error);
  }
}

// Many options share one command line here, so an option that took a word too many or too few
// would upset those after it.
TEST(CommandLine, EachOptionTakesWhatItNeeds) {
  TOptions o;
  std::string error;
  // Stops the test on failure, since the fields checked below mean little after a refused line.
  ASSERT_TRUE(ParseCommandLine(
      {"-h", "--headless", "--autoplay", "--frames", "0", "--seed", "18446744073709551615", "--play", "p.demo",
       "--dump-state", "d.json", "--trace-scenes", "t.txt", "--dir", "--odd", "--warp", "hanabi", "--frames", "12"},
      o, error))
      << error;
  EXPECT_TRUE(o.Help && o.Headless && o.Autoplay);
  EXPECT_EQ(o.Frames, 12);  // the last one given
  // This is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed type would
  // lose it.
  EXPECT_EQ(o.Seed, 18446744073709551615ULL);
  EXPECT_EQ(o.PlayFile, "p.demo");
  EXPECT_EQ(o.DumpStateFile, "d.json");
  EXPECT_EQ(o.TraceScenesFile, "t.txt");
  EXPECT_EQ(o.Dir, "--odd");  // a value is the next word, whatever it looks like
  EXPECT_EQ(o.WarpTheme, "hanabi");
  EXPECT_EQ(o.WarpStage, 0);  // the next word is an option, not a stage
  // These options exclude each other, so each gets a command line and a TOptions of its own.
  for (const char* option : {"--record", "--script", "--timedemo"}) {
    TOptions one;
    ASSERT_TRUE(ParseCommandLine({option, "x.demo"}, one, error)) << error;
    // The joined text is right when one field holds the file name and the other two stay empty.
    EXPECT_EQ(one.RecordFile + one.ScriptFile + one.TimedemoFile, "x.demo") << option;
  }
}

TEST(CommandLine, BadArgumentsAreRefusedWithTheReason) {
  struct TCase {
    std::vector<std::string> args;
    const char* error;
  };
  // Names must match whole and in case, so --Headless and --help=1 are unknown. Numbers must use
  // up their word and fit their type, which rules out 10x and the twenty nines. In the case with 3
  // and 4, --warp takes the 3 as its stage and the 4 is left over as an unknown option.
  const std::vector<TCase> cases = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"headless"}, "unknown option headless"},
      {{"--headless", ""}, "unknown option "},
      {{"--Headless"}, "unknown option --Headless"},
      {{"--help=1"}, "unknown option --help=1"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames"},
      {{"--frames", "10x"}, "--frames needs a whole number of frames"},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", ""}, "--seed needs a whole number"},
      {{"--seed"}, "--seed needs a value"},
      {{"--record"}, "--record needs a value"},
      {{"--play"}, "--play needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--timedemo"}, "--timedemo needs a value"},
      {{"--dump-state"}, "--dump-state needs a value"},
      {{"--trace-scenes"}, "--trace-scenes needs a value"},
      {{"--dir"}, "--dir needs a value"},
      {{"--warp", "hanabi", "0"}, "--warp needs a stage from 1 to 16"},
      {{"--warp", "hanabi", "five"}, "--warp needs a stage from 1 to 16"},
      {{"--headless", "--warp", "hanabi", "3", "4"}, "unknown option 4"},
      {{"--record", "a", "--play", "b"}, "--record, --play, --script and --timedemo exclude each other"},
      {{"--script", "a", "--timedemo", "b"}, "--record, --play, --script and --timedemo exclude each other"},
  };
  for (const TCase& c : cases) {
    TOptions o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, TheUsageListsEveryOption) {
  const std::string usage = UsageText();
  // rfind from position 0 can match only at the start, which makes this a test of the prefix.
  EXPECT_EQ(usage.rfind("usage: tabiwaru [options]\n  --help               this text\n", 0), 0u) << usage;
  // Each piece begins and ends with a line break, so it matches only whole lines, with their
  // indent and column spacing.
  for (const char* line :
       {"\n  --warp THEME [STAGE] a Stage Select game on stage STAGE (1-16) of theme THEME (file\n"
        "                       name without .bt2); without STAGE a Normal Game of THEME\n",
        "\n  --trace-scenes FILE  write a line \"FRAME SceneName\" to FILE at every change of scene\n",
        "\n  --version            the version\n"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace tabi
