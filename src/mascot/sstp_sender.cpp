// The SSTP sender's queue and its worker thread.
#include "mascot/sstp_sender.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>

#include "mascot/sstp_request.h"

namespace tabi {

// Makes and delivers messages on one worker thread, off the caller's. Post queues a closure under
// mutex_ and wakes Work, which runs it and delivers the text with the lock released. The queue is
// bounded: when it is full, one waiting message gives way to the new one. The destructor sets
// stopping_ and joins, so a message under way is finished first while those still waiting are
// discarded.
TSstpSender::~TSstpSender() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void TSstpSender::SendSstp(std::int32_t kind, std::uint64_t senderWindow, const std::string& script,
                           std::int32_t port) {
  Post(
      kind, [senderWindow, script] { return BuildSstpRequest(senderWindow, script); }, port);
}

void TSstpSender::DropOneFor(std::int32_t kind) {
  const auto ofKind = [this](std::int32_t k) {
    return std::find_if(waiting_.begin(), waiting_.end(), [k](const TRequest& r) { return r.Kind == k; });
  };
  auto victim = ofKind(kind);
  // With none of this kind waiting, the oldest message whose kind is queued more than once goes:
  // with kinds 1, 2, 3, 2 waiting and 5 arriving, the first 2. If all differ, the front goes.
  for (auto it = waiting_.begin(); victim == waiting_.end() && it != waiting_.end(); ++it) {
    const std::int32_t k = it->Kind;
    if (std::count_if(waiting_.begin(), waiting_.end(), [k](const TRequest& r) { return r.Kind == k; }) > 1)
      victim = it;
  }
  waiting_.erase(victim == waiting_.end() ? waiting_.begin() : victim);
  if (dropped_++ == 0) {
    std::fputs("tabiwaru: the desktop mascot is too slow for the game's events; some of its messages are left out\n",
               stderr);
  }
}

void TSstpSender::Post(std::int32_t kind, std::function<std::string()> makeRequest, std::int32_t port) {
  TRequest request{kind, std::move(makeRequest), port};
  {
    const std::lock_guard lock(mutex_);
    if (waiting_.size() >= MaxWaiting) DropOneFor(kind);
    waiting_.push_back(std::move(request));
    // A failed start leaves worker_ not joinable, so the next Post tries again.
    if (!worker_.joinable()) StartWorker();
  }
  wake_.notify_one();
}

void TSstpSender::StartWorker() {
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread to be had: the messages are lost, the game goes on.
    dropped_ += static_cast<std::int64_t>(waiting_.size());
    waiting_.clear();
  }
}

bool TSstpSender::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return waiting_.empty() && !busy_; });
}

std::int64_t TSstpSender::Dropped() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

void TSstpSender::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    // Moved out before the unlock, since Post may change the queue during delivery; busy_ then
    // keeps WaitUntilIdle waiting even when the queue is empty.
    const TRequest request = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      link_.Deliver(request.Make(), request.Port);
    } catch (const std::exception&) {
      // A message that cannot be made is lost; nothing is reported.
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace tabi
