// The game's events reach the platform's mascot link: the screens raise them
// through their context.
#include <gtest/gtest.h>

#include <chrono>

#include "app/game.h"
#include "content/fixtures.h"
#include "mascot/recording_link.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

// Raises one event through a screen's context and checks that it reaches the link installed on the
// platform, with its script and the port taken from the settings.
TEST(MascotWiring, ScreensEventsGoThroughThePlatformsLink) {
  testing::TTempDir dir;
  platform::TNullPlatform platform;
  testing::TRecordingLink link;
  platform.UseMascotLink(link);
  TGame game(platform);
  game.Dirs = PortableGameDirs(dir.Path());
  game.Settings.WindowMode = true;
  game.Settings.Port = 9802;
  game.ThemeCatalogue.Entries.push_back(TThemeInfo{"t.bt2", "a", "Title", 0, dir.Path()});
  MakeScreen(game).Events.SendEventScript(EventClear);
  // Sending may still be under way when SendEventScript returns, so the deliveries are read after
  // the sender has gone idle.
  ASSERT_TRUE(game.Mascot.Sender().WaitUntilIdle(std::chrono::seconds(30)));
  ASSERT_EQ(link.Deliveries().size(), 1u);
  EXPECT_EQ(testing::ScriptOf(link.Deliveries()[0].Request), "\\h\\s[0]\x82\xF1\x81\x48\\e");
  EXPECT_EQ(link.Deliveries()[0].Port, 9802);
}

}  // namespace
}  // namespace tabi
