// The events of a stage reaching a mascot over TCP on 127.0.0.1, and the
// link's behaviour with a mascot that never answers and with none at all.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "content/fixtures.h"
#include "mascot/loopback_listener.h"
#include "mascot/mascot_events.h"
#include "mascot/recording_link.h"
#include "mascot/sstp_request.h"
#include "platform/null/null_platform.h"
#include "platform/posix/tcp_mascot_link.h"

namespace tabi {
namespace {

using testing::TLoopbackListener;

// The request a script makes from the null window.
std::string RequestOf(const std::string& script) { return BuildSstpRequest(0, script); }

// Runs the whole path with real parts: files on disk, TMascotEvents, its sender, the TCP link and
// a listening socket. The listener takes one connection at a time, so the order of its requests is
// the order of arrival.
TEST(MascotLoopback, TheEventsOfAStageArriveWholeAndInOrder) {
  TLoopbackListener mascot(TLoopbackListener::TMode::Answer);
  // The listener leaves its port at 0 when it could not be set up, so this stops the test before
  // it blames the link.
  ASSERT_NE(mascot.Port(), 0);
  testing::TTempDir dir;
  const std::string appDir = dir.Path();
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // any event reads it.
  std::ofstream(appDir + "sakura.ini", std::ios::binary)
      << "[Script]\r\nExplain=\\0$theme $stage\\n$explain\\e\r\nMiss=\\0\x82\xA0\x82\xC1\\e\r\nClear=\\0$stage!\\e\r\n";
  std::ofstream(appDir + "stage/t.exp", std::ios::binary) << "[Comment1]\r\n\x82\xD3\x82\xA4\r\n";
  TSettings settings;
  settings.WindowMode = true;
  settings.Port = mascot.Port();
  TThemeCatalogue catalogue;
  catalogue.Entries.push_back(TThemeInfo{"t.bt2", "a", "T_1", 0, appDir});
  TSession session;
  const platform::TNullDisplay display;
  const auto link = platform::MakeTcpMascotLink();
  const TGameDirs dirs = PortableGameDirs(appDir);
  // Declared after link, so it is destroyed first and its sender never outlives the link it
  // delivers through.
  TMascotEvents events(TMascotContext{settings, dirs, catalogue, session, display}, *link);

  // The events are raised back to back without waiting; three fit in the queue, so none may be
  // dropped.
  for (const std::int32_t e : {EventExplain, EventMiss, EventClear}) events.SendEventScript(e);
  ASSERT_TRUE(events.Sender().WaitUntilIdle(std::chrono::seconds(30)));
  const std::vector<std::string> expected = {
      RequestOf("\\0T\x81\xA9"
                "1 1\\n \\n\x82\xD3\x82\xA4\\n\\e"),  // T←1, ふう
      RequestOf("\\0\x82\xA0\x82\xC1\\e"),            // あっ
      RequestOf("\\01!\\e"),
  };
  EXPECT_EQ(mascot.WaitForRequests(3), expected);
}

// The stage select's next-stage item held down before a mascot that answers
// only later: the game never waits, the single events all arrive, the run of
// stage changes keeps its newest, and the drops are counted.
TEST(MascotLoopback, ASlowMascotGetsEveryKindOfEventAndTheNewestStages) {
  // Held keeps the first request unanswered until Release, which keeps the sender's worker busy
  // while the queue fills.
  TLoopbackListener mascot(TLoopbackListener::TMode::Held);
  ASSERT_NE(mascot.Port(), 0);
  testing::TTempDir dir;
  std::ofstream(dir.Path() + "sakura.ini", std::ios::binary)
      << "[Script]\r\nNoExplain=s$stage\r\nMiss=miss\r\nRetire=retire\r\n";
  TSettings settings;
  settings.WindowMode = true;
  settings.Port = mascot.Port();
  TThemeCatalogue catalogue;
  catalogue.Entries.push_back(TThemeInfo{"t.bt2", "a", "T", 15, dir.Path()});
  TSession session;
  const platform::TNullDisplay display;
  // Only the listener decides when the first request is answered.
  const auto link = platform::MakeTcpMascotLink(platform::TTcpMascotTimeouts{30000, 30000});
  const TGameDirs dirs = PortableGameDirs(dir.Path());
  TMascotEvents events(TMascotContext{settings, dirs, catalogue, session, display}, *link);

  events.SendEventScript(EventExplain);
  // Waiting until the first request has arrived leaves the queue empty and the worker held, so the
  // counts below do not depend on timing.
  ASSERT_EQ(mascot.WaitForRequests(1).size(), 1u);
  ::testing::internal::CaptureStderr();
  events.SendEventScript(EventMiss);
  // The session's own stage is the loop counter, so the events carry s2 to s16. With miss and s2
  // to s8 the queue holds its 8; from s9 on, each new stage pushes out the oldest waiting one.
  for (session.Stage = 1; session.Stage < 16; ++session.Stage) events.SendEventScript(EventExplain);
  events.SendEventScript(EventRetire);
  const std::string said = ::testing::internal::GetCapturedStderr();
  mascot.Release();
  ASSERT_TRUE(events.Sender().WaitUntilIdle(std::chrono::seconds(30)));
  std::vector<std::string> scripts;
  for (const std::string& r : mascot.WaitForRequests(9)) scripts.push_back(testing::ScriptOf(r));
  // The retire event finds miss and s10 to s16 waiting and pushes out s10, not the older miss,
  // because only the stages are repeated.
  EXPECT_EQ(scripts, (std::vector<std::string>{"s1", "miss", "s11", "s12", "s13", "s14", "s15", "s16", "retire"}));
  // 17 events follow the held one: miss, 15 stages and retire. 8 can wait, so 9 are dropped, s2 to
  // s10.
  EXPECT_EQ(events.Sender().Dropped(), 17 - 8);
  EXPECT_NE(said.find("too slow"), std::string::npos) << said;
}

TEST(MascotLoopback, AMascotThatNeverAnswersIsRunningAndGetsTheWholeRequest) {
  TLoopbackListener mascot(TLoopbackListener::TMode::Silent);
  ASSERT_NE(mascot.Port(), 0);
  const auto link = platform::MakeTcpMascotLink(platform::TTcpMascotTimeouts{300, 50});
  const std::string request = RequestOf("\\0silent\\e");
  EXPECT_TRUE(link->Deliver(request, mascot.Port()));
  // The listener reads one request per connection and keeps the first connection open, so the
  // second request can only arrive over a new one.
  EXPECT_TRUE(link->Deliver(request, mascot.Port()));
  EXPECT_EQ(mascot.WaitForRequests(2), (std::vector<std::string>{request, request}));
}

TEST(MascotLoopback, NoListenerOrNoPortMeansNoMascot) {
  const auto link = platform::MakeTcpMascotLink();
  const std::string request = RequestOf("x");
  const std::int32_t unused = TLoopbackListener::UnusedPort();
  // A port of 0 would turn the next check into the invalid-port case below.
  ASSERT_NE(unused, 0);
  EXPECT_FALSE(link->Deliver(request, unused));
  // These lie outside 1 to 65535 and must be refused before being cut to 16 bits, where -9801
  // would become the valid port 55735.
  for (const std::int32_t port : {0, -1, 65536, -9801}) EXPECT_FALSE(link->Deliver(request, port)) << port;
}

}  // namespace
}  // namespace tabi
