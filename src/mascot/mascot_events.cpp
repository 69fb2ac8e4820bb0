// SendEventScript: what the event's message needs, copied off the game's
// state; the sender's worker reads the files and makes the request.
#include "mascot/mascot_events.h"

#include "mascot/event_scripts.h"
#include "mascot/sstp_request.h"

namespace tabi {

namespace {

// One event's message before its files are read.
struct TEventMessage {
  TGameDirs Dirs;
  std::string ThemeDir;       // the theme's catalogue Dir (its stage/ holds the comments)
  std::string ThemeFileName;  // "" without a theme
  std::string Title;
  std::int32_t Stage = 0;
  std::int32_t Event = 0;
  std::uint64_t SenderWindow = 0;
};

std::string MakeRequest(const TEventMessage& m) {
  const TStageComments comments =
      m.ThemeFileName.empty() ? TStageComments{" "} : LoadStageComments(m.ThemeDir, m.ThemeFileName, m.Stage);
  return BuildSstpRequest(m.SenderWindow, MakeEventScript(m.Dirs, m.Event, comments, m.Title, m.Stage));
}

}  // namespace

void TMascotEvents::SendEventScript(std::int32_t event) {
  const TMascotContext& c = context_;
  if (!c.Settings.WindowMode || !c.Settings.DirectSSTP) return;
  TEventMessage m{c.Dirs, {}, {}, {}, c.Session.Stage, event, c.Display.NativeWindowHandle()};
  const auto& entries = c.ThemeCatalogue.Entries;
  if (c.Session.Theme >= 0 && c.Session.Theme < static_cast<std::int32_t>(entries.size())) {
    const TThemeInfo& entry = entries[static_cast<std::size_t>(c.Session.Theme)];
    m.ThemeDir = entry.Dir;
    m.ThemeFileName = entry.FileName;
    m.Title = entry.Title;
  }
  sender_.Post(
      event, [m] { return MakeRequest(m); }, c.Settings.Port);
}

}  // namespace tabi
