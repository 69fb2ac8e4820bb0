// The game's events told to desktop mascots: the sink the screens raise them
// through, in window mode with "Send SAKURA Script" on.
#pragma once

#include <cstdint>
#include <string>

#include "content/catalogue.h"
#include "content/game_dirs.h"
#include "content/settings.h"
#include "game/events.h"
#include "game/playfield.h"
#include "mascot/sstp_sender.h"
#include "platform/mascot_link.h"
#include "platform/platform.h"

namespace tabi {

// What the event scripts are made from; all of it belongs to the game.
struct TMascotContext {
  const TSettings& Settings;              // WindowMode, DirectSSTP, Port
  const TGameDirs& Dirs;                  // where "sakura.ini" is
  const TThemeCatalogue& ThemeCatalogue;  // the title and directory of Session.Theme
  const TSession& Session;                // Theme and Stage
  const platform::TDisplay& Display;      // the window the answers go to
};

class TMascotEvents final : public TEventSink {
 public:
  TMascotEvents(const TMascotContext& context, platform::TMascotLink& link) : context_(context), sender_(link) {}

  // Nothing unless Settings.WindowMode and Settings.DirectSSTP are both on.
  // Queues the event for the mascots with the theme and stage of this moment;
  // the sender's worker reads the stage's comments and "sakura.ini" afresh
  // and fills in the script. Never waits for a file or a mascot.
  void SendEventScript(std::int32_t event) override;

  TSstpSender& Sender() { return sender_; }

 private:
  TMascotContext context_;
  TSstpSender sender_;
};

}  // namespace tabi
