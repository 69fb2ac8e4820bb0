// SendEventScript: the event's script made from the game's state and sent.
#include "mascot/mascot_events.h"

#include "mascot/event_scripts.h"

namespace tabi {

void TMascotEvents::SendEventScript(std::int32_t event) {
  const TMascotContext& c = context_;
  if (!c.Settings.WindowMode || !c.Settings.DirectSSTP) return;
  const auto& entries = c.ThemeCatalogue.Entries;
  const std::int32_t theme = c.Session.Theme;
  const TThemeInfo* entry =
      theme >= 0 && theme < static_cast<std::int32_t>(entries.size()) ? &entries[static_cast<std::size_t>(theme)] : nullptr;
  const TStageComments comments =
      entry ? LoadStageComments(c.AppDir, entry->FileName, c.Session.Stage) : TStageComments{" "};
  const std::string script = MakeEventScript(c.AppDir, event, comments, entry ? entry->Title : std::string(),
                                             c.Session.Stage);
  sender_.SendSstp(c.Display.NativeWindowHandle(), script, c.Settings.Port);
}

}  // namespace tabi
