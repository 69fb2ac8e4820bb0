// SSTP requests over TCP to 127.0.0.1, every wait bounded by a deadline.
#include "platform/posix/tcp_mascot_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>

namespace tabi::platform {

namespace {

using TClock = std::chrono::steady_clock;

// An open socket, closed on every path.
class TSocket {
 public:
  // Non-blocking, so connect, send and recv return at once and all waiting happens in WaitFor,
  // under a deadline.
  TSocket() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  ~TSocket() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor twice, perhaps after its number had been reused.
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// Waits for events on fd until the deadline; false on timeout or error.
bool WaitFor(int fd, short events, TClock::time_point deadline) {
  for (;;) {
    // Worked out afresh on each pass, so a signal that interrupts poll does not lengthen the wait.
    // Fractions are dropped: with 0.9 ms left this is 0 and counts as a timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    // An error or hang-up on the socket also lands here, so true means only that the next call
    // will not block; the caller learns the outcome from that call.
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool Connect(int fd, std::uint16_t port, TClock::time_point deadline) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINPROGRESS) return false;
  if (!WaitFor(fd, POLLOUT, deadline)) return false;
  // A socket turns writable when a pending connect fails as well as when it succeeds; SO_ERROR
  // tells the two apart.
  int error = 0;
  socklen_t length = sizeof error;
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool SendAll(int fd, std::string_view data, TClock::time_point deadline) {
  while (!data.empty()) {
    // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE, which by default ends the
    // process.
    const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      // send may take only part of the data; the loop goes on with the rest.
      data.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Reads the answer until the mascot closes, its empty line arrives, a few
// kilobytes have come, or the deadline; the bytes are thrown away.
void DiscardAnswer(int fd, TClock::time_point deadline) {
  constexpr std::size_t Limit = 4096;
  std::string answer;
  char buffer[512];
  // The whole answer is searched each time, so an empty line split between two reads is still
  // found. The size is tested before a read, so at most 4095 + 512 = 4607 bytes are gathered.
  while (answer.size() < Limit && answer.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(fd, POLLIN, deadline)) return;
    } else {
      return;
    }
  }
}

class TTcpMascotLink final : public TMascotLink {
 public:
  explicit TTcpMascotLink(TTcpMascotTimeouts timeouts) : timeouts_(timeouts) {}

  // The result says whether a connection was made: once Connect succeeds it is true, even when
  // sending stops early or no answer comes.
  bool Deliver(const std::string& request, std::int32_t port) override {
    // Checked before the cast to 16 bits, which would turn 65537 into port 1.
    if (port < 1 || port > 65535) return false;
    TSocket socket;
    if (socket.Fd() < 0) return false;
    const auto connectDeadline = TClock::now() + std::chrono::milliseconds(timeouts_.ConnectMs);
    if (!Connect(socket.Fd(), static_cast<std::uint16_t>(port), connectDeadline)) return false;
    // Starts only after connecting, and sending and reading share it, so the waits add up to about
    // ConnectMs + AnswerMs at most.
    const auto answerDeadline = TClock::now() + std::chrono::milliseconds(timeouts_.AnswerMs);
    if (SendAll(socket.Fd(), request, answerDeadline)) DiscardAnswer(socket.Fd(), answerDeadline);
    return true;
  }

 private:
  TTcpMascotTimeouts timeouts_;
};

}  // namespace

std::unique_ptr<TMascotLink> MakeTcpMascotLink(TTcpMascotTimeouts timeouts) {
  return std::make_unique<TTcpMascotLink>(timeouts);
}

std::unique_ptr<TMascotLink> MakeSystemMascotLink() { return MakeTcpMascotLink(); }

}  // namespace tabi::platform
