// The failures reported so far, waiting for the game to show them.
#include "core/failure.h"

#include <cstdio>
#include <mutex>

namespace tabi {
namespace {

// Prints failures to standard error at once and keeps up to eight different ones until
// TakeFailures hands them over. ReportFailure and TakeFailures share one list under one mutex, so
// they may run on different threads.
constexpr std::size_t MaxKept = 8;

// Made on first use, so a failure reported while other static objects are being set up still finds
// the mutex ready.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<TFailureReport>& Kept() {
  static std::vector<TFailureReport> kept;
  return kept;
}

// "The settings could not be saved." as standard error's "the settings could not be saved".
std::string LogPhrase(const char* sentence) {
  std::string phrase(sentence);
  if (!phrase.empty() && phrase.back() == '.') phrase.pop_back();
  if (!phrase.empty() && phrase[0] >= 'A' && phrase[0] <= 'Z') phrase[0] = static_cast<char>(phrase[0] - 'A' + 'a');
  return phrase;
}

}  // namespace

// A kind without a case falls through to the general text at the end.
TFailureText FailureText(TFailure kind) {
  switch (kind) {
    case TFailure::SettingsNotSaved: return {"The settings could not be saved.", "設定を保存できませんでした"};
    case TFailure::SettingsUnreadable:
      return {"The settings cannot be read: the defaults are used.", "設定を読めません：初期設定で始めます"};
    case TFailure::RecordsNotSaved: return {"The records could not be saved.", "記録を保存できませんでした"};
    case TFailure::RecordsUnreadable: return {"A record file cannot be read.", "記録ファイルを読めません"};
    case TFailure::ThemeLeftOut:
      return {"A damaged theme is left out of the list.", "壊れたテーマを一覧から外しました"};
    case TFailure::RecordsDamaged:
      return {"A damaged record file is kept aside.", "壊れた記録ファイルを別に残しました"};
    case TFailure::ReplayUnplayable: return {"This replay cannot be played.", "このリプレイは再生できません"};
  }
  return {"Something failed.", "エラーが起きました"};
}

void ReportFailure(TFailure kind, const std::string& detail) {
  const std::string line = "tabiwaru: " + LogPhrase(FailureText(kind).English) + ": " + detail + "\n";
  // Printed before the tests below, so repeats and failures beyond the eighth still reach standard
  // error.
  std::fputs(line.c_str(), stderr);
  const std::lock_guard<std::mutex> hold(Lock());
  auto& kept = Kept();
  // Kind and detail must both match: the same failure with another detail is kept as a new one.
  for (const TFailureReport& r : kept)
    if (r.Kind == kind && r.Detail == detail) return;
  if (kept.size() < MaxKept) kept.push_back(TFailureReport{kind, detail});
}

std::vector<TFailureReport> TakeFailures() {
  const std::lock_guard<std::mutex> hold(Lock());
  std::vector<TFailureReport> taken;
  // The swap empties the list, so a failure is handed over once and can be kept again if it
  // recurs.
  taken.swap(Kept());
  return taken;
}

}  // namespace tabi
