// The sender's queue: a mascot that holds the worker up keeps only the newest
// requests, and the game's side never waits for it.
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

TEST(SstpSender, ASlowMascotKeepsOnlyTheNewestRequests) {
  THeldLink link;
  TSstpSender sender(link);
  sender.SendSstp(1, "first", 9801);
  ASSERT_TRUE(link.WaitEntered());
  // The worker is held; these queue up and the oldest of them fall out.
  for (int i = 0; i < 10; ++i) sender.SendSstp(1, "s" + std::to_string(i), 9801 + i);
  EXPECT_EQ(sender.Dropped(), 10 - static_cast<std::int64_t>(TSstpSender::MaxWaiting));
  link.Release();
  ASSERT_TRUE(sender.WaitUntilIdle(std::chrono::seconds(30)));
  EXPECT_EQ(link.Scripts(), (std::vector<std::string>{"first", "s6", "s7", "s8", "s9"}));
  EXPECT_EQ(link.Ports(), (std::vector<std::int32_t>{9801, 9807, 9808, 9809, 9810}));
}

TEST(SstpSender, EndingWithRequestsWaitingDropsThem) {
  THeldLink link;
  {
    TSstpSender sender(link);
    sender.SendSstp(1, "first", 9801);
    ASSERT_TRUE(link.WaitEntered());
    sender.SendSstp(1, "second", 9801);
    link.Release();
  }
  // "second" may or may not have been taken before the end; nothing hangs.
  EXPECT_GE(link.Scripts().size(), 1u);
  EXPECT_EQ(link.Scripts()[0], "first");
}

}  // namespace
}  // namespace tabi
