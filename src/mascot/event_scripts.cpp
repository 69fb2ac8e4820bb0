// Event scripts: the key of each event, read from "sakura.ini", filled in.
#include "mascot/event_scripts.h"

#include <array>

#include "content/ini_file.h"
#include "mascot/sakura_script.h"

namespace tabi {

namespace {

// Turns an event number into the script sent for it: the number selects a key, the key is looked
// up in the ini file, and the placeholders in the text found are filled in. The number is the
// index into this table, so the order of the keys matters.
constexpr std::array<const char*, 7> EventKeys = {"Explain", "Retire",   "Retry", "NewRecord",
                                                  "Clear",   "NotClear", "Miss"};

}  // namespace

std::string EventScriptKey(std::int32_t event, bool hasComments) {
  if (event < 0 || event >= static_cast<std::int32_t>(EventKeys.size())) return {};
  if (event == 0 && !hasComments) return "NoExplain";
  return EventKeys[static_cast<std::size_t>(event)];
}

std::string ReadEventScript(const TGameDirs& dirs, std::int32_t event, bool hasComments) {
  const std::string key = EventScriptKey(event, hasComments);
  if (key.empty()) return DefaultEventScript;
  return TIniFile::Load(SakuraIniPath(dirs)).ReadString("Script", key, DefaultEventScript);
}

std::string MakeEventScript(const TGameDirs& dirs, std::int32_t event, const TStageComments& comments,
                            const std::string& sjisTitle, std::int32_t stage) {
  const std::string explain = ExplainText(comments);
  // More than one entry is also what ExplainText requires, so the "Explain" key is chosen just
  // when there is comment text to put in.
  const std::string script = ReadEventScript(dirs, event, comments.size() > 1);
  return ReplacePlaceholders(script, explain, ThemeText(sjisTitle), std::to_string(stage + 1));
}

}  // namespace tabi
