// Failures a player must hear of: what could not be saved or was left out.
// Every layer reports them through ReportFailure; the program shows them in
// the game and standard error keeps a line of each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tabi {

enum class TFailure : std::uint8_t {
  SettingsNotSaved,    // block.ini could not be written (read-only, disk full...)
  SettingsUnreadable,  // the player's block.ini is there but cannot be read
  RecordsNotSaved,     // a record file could not be written
  RecordsUnreadable,   // a record file could not be read or is damaged
  ThemeLeftOut,        // a theme archive is damaged and left out of the list
  RecordsDamaged,      // a record file failed its check and was kept aside
  ReplayUnplayable,    // a record's replay chosen to watch is damaged or needs another archive
};
constexpr std::size_t FailureKinds = 7;

// What the player is told of a kind: one short line in each language (UTF-8).
struct TFailureText {
  const char* English;
  const char* Japanese;
};
TFailureText FailureText(TFailure kind);

struct TFailureReport {
  TFailure Kind{};
  std::string Detail;  // which file and why, in English (paths in UTF-8)
};

// Writes "tabiwaru: <what failed>: <detail>" to standard error and keeps the
// report for the game to show (a few at a time: more of the same are dropped).
// Any layer, any thread.
void ReportFailure(TFailure kind, const std::string& detail);

// The reports kept since the last call, oldest first (the program's frame
// loop and its end; tests).
std::vector<TFailureReport> TakeFailures();

}  // namespace tabi
