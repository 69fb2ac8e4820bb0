// ParseCommandLine and the --help text.
#include "app/command_line.h"

#include <charconv>

namespace tabi {

namespace {

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

bool RunsUnattended(const TOptions& options) {
  return options.Frames.has_value() || !options.ScriptFile.empty() || !options.PlayFile.empty() ||
         !options.TimedemoFile.empty();
}

std::string UsageText() {
  return "usage: tabiwaru [options]\n"
         "  --help               this text\n"
         "  --version            the version\n"
         "  --dir DIR            game directory (default: the executable's)\n"
         "  --headless           no window and no sound\n"
         "  --frames N           end after N frames\n"
         "  --seed N             seed the random generator with N instead of the clock\n"
         "  --record FILE        record the seed and every frame's input to FILE\n"
         "  --play FILE          watch a recorded demo; nothing is written into the game directory\n"
         "  --script FILE        play a demo or a hand-written script as the player's own input:\n"
         "                       settings, records, names and screenshots are saved\n"
         "  --timedemo FILE      play a demo as fast as possible and print frames per second\n"
         "  --dump-state FILE    write the game state as JSON to FILE at the end\n"
         "  --trace-scenes FILE  write a line \"FRAME SceneName\" to FILE at every change of scene\n"
         "  --warp THEME [STAGE] a Stage Select game on stage STAGE (1-16) of theme THEME (file\n"
         "                       name without .bt2); without STAGE a Normal Game of THEME\n"
         "  --autoplay           the game plays by itself: the bar, the result and clear screens,\n"
         "                       the retry question and the name entry\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, TOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--autoplay") {
      o.Autoplay = true;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number of frames", false;
      o.Frames = n;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n)) return error = "--seed needs a whole number", false;
      o.Seed = n;
    } else if (a == "--record") {
      if (!value(o.RecordFile)) return false;
    } else if (a == "--play") {
      if (!value(o.PlayFile)) return false;
    } else if (a == "--script") {
      if (!value(o.ScriptFile)) return false;
    } else if (a == "--timedemo") {
      if (!value(o.TimedemoFile)) return false;
    } else if (a == "--dump-state") {
      if (!value(o.DumpStateFile)) return false;
    } else if (a == "--trace-scenes") {
      if (!value(o.TraceScenesFile)) return false;
    } else if (a == "--dir") {
      if (!value(o.Dir)) return false;
    } else if (a == "--warp") {
      // The stage is optional: without it a Normal Game from the first stage.
      if (!value(o.WarpTheme)) return false;
      if (o.WarpTheme.empty()) return error = "--warp needs the name of a theme", false;
      o.WarpStage = 0;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        if (!ParseNumber(args[++i], o.WarpStage) || o.WarpStage < 1 || o.WarpStage > 16)
          return error = "--warp needs a stage from 1 to 16", false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  const int demos = !o.RecordFile.empty() + !o.PlayFile.empty() + !o.ScriptFile.empty() + !o.TimedemoFile.empty();
  if (demos > 1) return error = "--record, --play, --script and --timedemo exclude each other", false;
  return true;
}

}  // namespace tabi
