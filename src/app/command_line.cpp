// ParseCommandLine and the --help text.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

namespace tabi {

namespace {

// Succeeds only if the whole string is a number: "12" passes, while "12x", "+5", " 5" and an empty
// string fail. A value too large for T fails as well, through ec.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// What the option being read has to work with.
struct TOptionReader {
  TOptions& Options;
  const std::vector<std::string>& Args;
  std::size_t& At;    // the last word read; a handler taking one more moves it on
  std::string Value;  // the word after the option, for one taking a value
  std::string& Error;
  bool Fail(std::string why) {
    Error = std::move(why);
    return false;
  }
};

// One option: its names, the words it takes after it (for the usage and for
// reading), what it is for (the usage's lines), and what it does.
struct TOptionSpec {
  const char* Name;
  const char* Alias;               // another name, or ""
  const char* Argument;            // as the usage shows it, or ""
  std::size_t Values;              // words it takes after it (a handler may take one more it finds)
  const char* Help;                // lines apart with \n
  bool (*Read)(TOptionReader& r);  // nullptr: main answers it before the rest is read
};

template <bool TOptions::*Field>
bool Set(TOptionReader& r) {
  r.Options.*Field = true;
  return true;
}

template <std::string TOptions::*Field>
bool File(TOptionReader& r) {
  r.Options.*Field = r.Value;
  return true;
}

bool ReadFrames(TOptionReader& r) {
  std::int64_t n = 0;
  if (!ParseNumber(r.Value, n) || n < 0) return r.Fail("--frames needs a whole number of frames");
  r.Options.Frames = n;
  return true;
}

bool ReadSeed(TOptionReader& r) {
  std::uint64_t n = 0;
  if (!ParseNumber(r.Value, n)) return r.Fail("--seed needs a whole number");
  r.Options.Seed = n;
  return true;
}

// The stage is optional: without it a Normal Game from the first stage.
bool ReadWarp(TOptionReader& r) {
  TOptions& o = r.Options;
  o.WarpTheme = r.Value;
  if (o.WarpTheme.empty()) return r.Fail("--warp needs the name of a theme");
  o.WarpStage = 0;
  if (r.At + 1 < r.Args.size() && r.Args[r.At + 1].rfind("--", 0) != 0) {
    if (!ParseNumber(r.Args[++r.At], o.WarpStage) || o.WarpStage < 1 || o.WarpStage > 16)
      return r.Fail("--warp needs a stage from 1 to 16");
  }
  return true;
}

bool ReadEdit(TOptionReader& r) {
  r.Options.EditTheme = r.Value;
  if (r.Value.empty()) return r.Fail("--edit needs the name of a theme");
  return true;
}

constexpr TOptionSpec OptionSpecs[] = {
    {"--help", "-h", "", 0, "this text", Set<&TOptions::Help>},
    {"--version", "", "", 0, "the version", nullptr},
    {"--dir", "", "DIR", 1, "game directory (default: the executable's)", File<&TOptions::Dir>},
    {"--headless", "", "", 0, "no window and no sound", Set<&TOptions::Headless>},
    {"--frames", "", "N", 1, "end after N frames", ReadFrames},
    {"--seed", "", "N", 1, "seed the random generator with N instead of the clock", ReadSeed},
    {"--record", "", "FILE", 1, "record the seed and every frame's input to FILE", File<&TOptions::RecordFile>},
    {"--play", "", "FILE", 1, "watch a recorded demo; nothing is written into the game directory",
     File<&TOptions::PlayFile>},
    {"--script", "", "FILE", 1,
     "play a demo or a hand-written script as the player's own input:\n"
     "settings, records, names and screenshots are saved",
     File<&TOptions::ScriptFile>},
    {"--timedemo", "", "FILE", 1, "play a demo as fast as possible and print frames per second",
     File<&TOptions::TimedemoFile>},
    {"--dump-state", "", "FILE", 1, "write the game state as JSON to FILE at the end", File<&TOptions::DumpStateFile>},
    {"--trace-scenes", "", "FILE", 1, "write a line \"FRAME SceneName\" to FILE at every change of scene",
     File<&TOptions::TraceScenesFile>},
    {"--warp", "", "THEME [STAGE]", 1,
     "a Stage Select game on stage STAGE (1-16) of theme THEME (file\n"
     "name without .bt2); without STAGE a Normal Game of THEME",
     ReadWarp},
    {"--edit", "", "THEME", 1,
     "the stage editor on theme THEME (file name, .bt2 optional); a name\n"
     "no theme has starts a new theme of 16 empty stages",
     ReadEdit},
    {"--autoplay", "", "", 0,
     "the game plays by itself: the bar, the result and clear screens,\n"
     "the retry question and the name entry",
     Set<&TOptions::Autoplay>},
};

const TOptionSpec* FindOption(const std::string& word) {
  for (const TOptionSpec& spec : OptionSpecs)
    if (spec.Read && (word == spec.Name || (*spec.Alias && word == spec.Alias))) return &spec;
  return nullptr;
}

}  // namespace

bool RunsUnattended(const TOptions& options) {
  return options.Frames.has_value() || !options.ScriptFile.empty() || !options.PlayFile.empty() ||
         !options.TimedemoFile.empty();
}

std::string UsageText() {
  constexpr std::size_t HelpColumn = 23;
  std::string out = "usage: tabiwaru [options]\n";
  for (const TOptionSpec& spec : OptionSpecs) {
    std::string left = std::string("  ") + spec.Name + (*spec.Argument ? " " : "") + spec.Argument;
    left.resize(std::max(left.size() + 1, HelpColumn), ' ');
    const std::string help = spec.Help;
    for (std::size_t from = 0; from <= help.size();) {
      const std::size_t end = std::min(help.find('\n', from), help.size());
      out += (from == 0 ? left : std::string(HelpColumn, ' ')) + help.substr(from, end - from) + "\n";
      from = end + 1;
    }
  }
  return out;
}

bool ParseCommandLine(const std::vector<std::string>& args, TOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const TOptionSpec* spec = FindOption(args[i]);
    if (!spec) {
      error = "unknown option " + args[i];
      return false;
    }
    TOptionReader reader{o, args, i, "", error};
    if (spec->Values == 1) {
      if (i + 1 >= args.size()) return reader.Fail(args[i] + " needs a value");
      reader.Value = args[++i];
    }
    if (!spec->Read(reader)) return false;
  }
  const int demos = !o.RecordFile.empty() + !o.PlayFile.empty() + !o.ScriptFile.empty() + !o.TimedemoFile.empty();
  if (demos > 1) return error = "--record, --play, --script and --timedemo exclude each other", false;
  if (!o.EditTheme.empty() && !o.WarpTheme.empty()) return error = "--edit and --warp exclude each other", false;
  return true;
}

}  // namespace tabi
