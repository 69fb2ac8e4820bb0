// A stand-in desktop mascot for tests: listens on a free port of 127.0.0.1
// and keeps every request it receives, answering like a mascot, never, or
// only once the test lets it (a slow mascot).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tabi::testing {

class TLoopbackListener {
 public:
  enum class TMode { Answer, Silent, Held };

  explicit TLoopbackListener(TMode mode) : mode_(mode) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~TLoopbackListener() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    arrived_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (const int c : open_) close(c);
    if (fd_ >= 0) close(fd_);
  }

  std::int32_t Port() const { return port_; }

  // Held: from now on every request is answered at once.
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    arrived_.notify_all();
  }

  // Waits (at most a generous while) until count requests have come in.
  std::vector<std::string> WaitForRequests(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return requests_.size() >= count; });
    return requests_;
  }

  // A port on which nobody listens (taken from the system, then let go).
  static std::int32_t UnusedPort() {
    TLoopbackListener probe(TMode::Silent, 0);
    return probe.Port();
  }

 private:
  TLoopbackListener(TMode mode, int) : mode_(mode) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
    close(fd);
  }

  // Accepts one connection at a time and reads its request to the empty line.
  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buffer[512];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      arrived_.notify_all();
      if (mode_ == TMode::Held) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return released_ || stop_; });
      }
      if (mode_ != TMode::Silent) {
        const std::string answer = "SSTP/1.4 200 OK\r\n\r\n";
        send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(c);
      } else {
        open_.push_back(c);  // never answered, never closed until the end
      }
    }
  }

  TMode mode_;
  int fd_ = -1;
  std::int32_t port_ = 0;
  std::atomic<bool> stop_{false};
  bool released_ = false;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> requests_;
  std::vector<int> open_;
  std::thread thread_;
};

}  // namespace tabi::testing
