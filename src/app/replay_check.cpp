// Playing a record's replay again to see whether it achieves what it claims.
#include "app/replay_check.h"

#include <cstdio>
#include <sstream>

#include "app/run.h"
#include "game/playfield.h"

namespace tabi {

namespace {

// Checks a record's replay by playing it again and comparing results. CheckReplay reads the
// header's claim, runs the whole game headless through RunGame, and compares the claim that run
// last set, and the frame it came in, with the header. Each failure returns early with Problem set
// and keeps what was learned so far. ReplayCheckText then lays out both claims in columns and
// takes its verdict from Agrees().
std::string CheckModeName(std::int32_t mode) {
  return mode == ModeNormalGame ? "Normal Game" : mode == ModeStageSelect ? "Stage Select" : "none";
}

std::string CheckClock(std::int32_t ms) {
  char text[32];
  // 83456 ms gives 1'23"456; minutes are not wrapped into hours.
  std::snprintf(text, sizeof text, "%d'%02d\"%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
  return text;
}

// "score 3, time 1" (ranks from 1), "stage-score 5" (stages from 1).
std::string ClaimRowsText(const TReplayClaim& claim) {
  std::string text;
  for (const TReplayRow& row : claim.Rows)
    text += (text.empty() ? "" : ", ") + row.Table + " " + std::to_string(row.Rank + 1);
  return text.empty() ? "none" : text;
}

}  // namespace

TReplayCheck CheckReplay(platform::TPlatform& platform, const TGameDirs& dirs, const std::string& file) {
  TReplayCheck check;
  std::string text, error;
  TDemo demo;
  if (!ReadDemoFile(file, text, error)) {
    check.Problem = error;
    return check;
  }
  if (!ParseDemo(text, demo, error)) {
    check.Problem = error;
    return check;
  }
  check.Claimed = demo.Claim;
  check.Archives = demo.Archives;
  check.Frames = DemoLength(demo);
  // Tested after the claim, archives and length are copied, so the report can still show the
  // latter two, and before the costly run.
  if (!demo.Claim) {
    check.Problem = "it is no record's replay: its header claims nothing";
    return check;
  }
  TOptions options;
  options.Headless = true;
  options.PlayFile = file;
  TGameDirs watched = dirs;
  // Set on a copy, so the caller's dirs keep their own setting.
  watched.WritesFiles = false;
  TRunResult result;
  const int code = RunGame(platform, options, watched, &result);
  if (code != 0) {
    // Some start-up failures return a code without filling in Problem, hence the general text.
    check.Problem = result.Problem.empty() ? "the game could not play it" : result.Problem;
    return check;
  }
  // Played means only that the run finished; a disagreement found below leaves it true and sets
  // Problem.
  check.Played = true;
  check.Achieved = result.LastClaim;
  // LastClaimFrame is the tick count after the claiming tick, so a record set in the last tick of
  // a 600-frame replay gives 600, equal to Frames.
  check.EndsWithClaim = result.LastClaimFrame == check.Frames;
  // The order matters: a missing achievement must be ruled out before the next test dereferences
  // it.
  if (!check.Achieved)
    check.Problem = "the game played again set no record";
  else if (*check.Achieved != *check.Claimed)
    check.Problem = "the game played again achieves something else than the header claims";
  else if (!check.EndsWithClaim)
    check.Problem = "the game played again sets the record at frame " + std::to_string(result.LastClaimFrame) +
                    ", not at the replay's last frame";
  return check;
}

std::string ReplayCheckText(const TReplayCheck& check) {
  std::ostringstream out;
  if (check.Claimed) {
    const TReplayClaim& c = *check.Claimed;
    const TReplayClaim none{};
    // The empty claim only gives the reference something to bind to; without an achievement the
    // rows print "-" instead of its values.
    const TReplayClaim& a = check.Achieved ? *check.Achieved : none;
    char line[160];
    const auto row = [&](const char* what, const std::string& claimed, const std::string& achieved) {
      // Compares the formatted texts. When the run finished but set no record, each "-" counts as
      // a difference; when it was not played, no row is marked.
      std::snprintf(line, sizeof line, "  %-10s %-28s %-28s%s\n", what, claimed.c_str(), achieved.c_str(),
                    check.Played && claimed != achieved ? "  <- differs" : "");
      out << line;
    };
    std::snprintf(line, sizeof line, "  %-10s %-28s %-28s\n", "", "claimed", check.Played ? "achieved" : "");
    out << line;
    const bool got = check.Achieved.has_value();
    row("theme", c.Theme + (c.Reverse ? " (reverse)" : ""), got ? a.Theme + (a.Reverse ? " (reverse)" : "") : "-");
    row("mode", CheckModeName(c.Mode), got ? CheckModeName(a.Mode) : "-");
    row("stage", std::to_string(c.Stage + 1), got ? std::to_string(a.Stage + 1) : "-");
    row("score", std::to_string(c.Score), got ? std::to_string(a.Score) : "-");
    row("play time", CheckClock(c.Time), got ? CheckClock(a.Time) : "-");
    row("broken", std::to_string(c.Broken), got ? std::to_string(a.Broken) : "-");
    row("max hit", std::to_string(c.MaxHit), got ? std::to_string(a.MaxHit) : "-");
    row("rows set", ClaimRowsText(c), got ? ClaimRowsText(a) : "-");
  }
  for (const auto& [name, hash] : check.Archives) out << "  archive    " << name << " " << hash << "\n";
  out << "  frames     " << check.Frames << "\n";
  if (check.Agrees())
    out << "verified: the game played again achieves what the replay claims, on the same archives\n";
  else
    out << "NOT verified: " << check.Problem << "\n";
  return out.str();
}

}  // namespace tabi
