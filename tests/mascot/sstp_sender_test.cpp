// The sender's queue: a mascot that holds the worker up loses the stalest
// requests, of the same kind first, and the game's side never waits for it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "mascot/recording_link.h"  // ScriptOf
#include "mascot/sstp_sender.h"

namespace tabi {
namespace {

using testing::ScriptOf;

// Keeps each request, but holds the first one until Release.
class THeldLink final : public platform::TMascotLink {
 public:
  bool Deliver(const std::string& request, std::int32_t port) override {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    scripts_.push_back(ScriptOf(request));
    ports_.push_back(port);
    return true;
  }
  bool WaitEntered() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return entered_; });
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> Scripts() {
    const std::lock_guard lock(mutex_);
    return scripts_;
  }
  std::vector<std::int32_t> Ports() {
    const std::lock_guard lock(mutex_);
    return ports_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, released_ = false;
  std::vector<std::string> scripts_;
  std::vector<std::int32_t> ports_;
};

// A burst of one kind (the stage select's next-stage item held down) among
// single events: each single event stays, the burst keeps its newest.
TEST(SstpSender, ASlowMascotLosesTheStalestRequestsOfTheSameKindFirst) {
  constexpr std::int32_t Explain = 0, Miss = 6, Clear = 4, NotClear = 5;
  THeldLink link;
  TSstpSender sender(link);
  sender.SendSstp(Explain, 1, "e0", 9801);
  ASSERT_TRUE(link.WaitEntered());
  // The worker is held; what follows waits, and a full queue drops.
  ::testing::internal::CaptureStderr();
  std::int32_t posted = 0;
  const auto post = [&](std::int32_t kind, const std::string& script) {
    sender.SendSstp(kind, 1, script, 9800 + ++posted);
  };
  post(Miss, "miss");
  for (int i = 1; i <= 10; ++i) post(Explain, "e" + std::to_string(i));
  post(Clear, "clear");
  for (int i = 11; i <= 20; ++i) post(Explain, "e" + std::to_string(i));
  post(NotClear, "notclear");
  const std::string said = ::testing::internal::GetCapturedStderr();
  link.Release();
  ASSERT_TRUE(sender.WaitUntilIdle(std::chrono::seconds(30)));
  EXPECT_EQ(link.Scripts(),
            (std::vector<std::string>{"e0", "miss", "clear", "e16", "e17", "e18", "e19", "e20", "notclear"}));
  EXPECT_EQ(link.Ports(), (std::vector<std::int32_t>{9801, 9801, 9812, 9818, 9819, 9820, 9821, 9822, 9823}));
  EXPECT_EQ(sender.Dropped(), posted + 1 - 9);
  EXPECT_EQ(said.find("too slow"), said.rfind("too slow")) << said;
  EXPECT_NE(said.find("too slow"), std::string::npos) << said;
}

// A queue full of single events of different kinds drops the oldest.
TEST(SstpSender, WithoutADuplicateTheOldestWaitingIsDropped) {
  THeldLink link;
  TSstpSender sender(link);
  sender.SendSstp(0, 1, "first", 9801);
  ASSERT_TRUE(link.WaitEntered());
  ::testing::internal::CaptureStderr();
  for (std::int32_t k = 0; k <= static_cast<std::int32_t>(TSstpSender::MaxWaiting); ++k)
    sender.SendSstp(100 + k, 1, "k" + std::to_string(k), 9801);
  ::testing::internal::GetCapturedStderr();
  link.Release();
  ASSERT_TRUE(sender.WaitUntilIdle(std::chrono::seconds(30)));
  const auto scripts = link.Scripts();
  ASSERT_EQ(scripts.size(), TSstpSender::MaxWaiting + 1);
  EXPECT_EQ(scripts[1], "k1");
  EXPECT_EQ(scripts.back(), "k" + std::to_string(TSstpSender::MaxWaiting));
  EXPECT_EQ(sender.Dropped(), 1);
}

TEST(SstpSender, EndingWithRequestsWaitingDropsThem) {
  THeldLink link;
  {
    TSstpSender sender(link);
    sender.SendSstp(0, 1, "first", 9801);
    ASSERT_TRUE(link.WaitEntered());
    sender.SendSstp(0, 1, "second", 9801);
    link.Release();
  }
  // "second" may or may not have been taken before the end; nothing hangs.
  EXPECT_GE(link.Scripts().size(), 1u);
  EXPECT_EQ(link.Scripts()[0], "first");
}

}  // namespace
}  // namespace tabi
