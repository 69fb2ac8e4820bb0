// The SSTP sender beside the frame loop: requests wait in a short queue and
// one worker thread makes them and hands them to the mascot link, so neither
// a slow or silent mascot nor a slow disk ever holds up a frame. A mascot
// slower than the events loses requests, the staler first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/mascot_link.h"

namespace tabi {

class TSstpSender {
 public:
  // Requests waiting beyond this many push one out: the oldest waiting one
  // of the new one's kind, else the oldest of a kind waiting twice, else the
  // oldest. More than the kinds of event, so each kind keeps its newest.
  static constexpr std::size_t MaxWaiting = 8;

  explicit TSstpSender(platform::TMascotLink& link) : link_(link) {}
  // Waits only for the request being delivered (the link's timeouts bound
  // it); those still waiting are dropped.
  ~TSstpSender();
  TSstpSender(const TSstpSender&) = delete;
  TSstpSender& operator=(const TSstpSender&) = delete;

  // Queues a request of kind (the game's event) for the worker (started by
  // the first one): makeRequest runs there, never on the caller's thread, and
  // may read files. Returns at once; whether a mascot was running is never
  // known to the caller. The first request dropped says on standard error
  // that the mascot is too slow.
  void Post(std::int32_t kind, std::function<std::string()> makeRequest, std::int32_t port);
  // The request of a ready script from senderWindow, queued the same way.
  void SendSstp(std::int32_t kind, std::uint64_t senderWindow, const std::string& script, std::int32_t port);

  // Tests and benchmarks: true once every queued request has been handed to
  // the link and delivered; false when limit passes first.
  bool WaitUntilIdle(std::chrono::milliseconds limit);
  // Requests dropped from a full queue so far.
  std::int64_t Dropped() const;

 private:
  struct TRequest {
    std::int32_t Kind = 0;
    std::function<std::string()> Make;
    std::int32_t Port = 0;
  };
  // With the mutex held.
  void StartWorker();
  void DropOneFor(std::int32_t kind);
  void Work();

  platform::TMascotLink& link_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<TRequest> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::int64_t dropped_ = 0;
  std::thread worker_;  // last: started after everything it uses
};

}  // namespace tabi
