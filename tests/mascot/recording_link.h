// A mascot link for tests that keeps every request it is given.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/mascot_link.h"

namespace tabi::testing {

class TRecordingLink final : public platform::TMascotLink {
 public:
  struct TDelivery {
    std::string Request;
    std::int32_t Port;
  };
  bool Deliver(const std::string& request, std::int32_t port) override {
    const std::lock_guard lock(mutex_);
    deliveries_.push_back({request, port});
    return true;
  }
  std::vector<TDelivery> Deliveries() const {
    const std::lock_guard lock(mutex_);
    return deliveries_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<TDelivery> deliveries_;
};

// The script line of a request, "" when there is none.
inline std::string ScriptOf(const std::string& request) {
  const std::string key = "\r\nScript: ";
  const std::size_t at = request.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return request.substr(from, request.find("\r\n", from) - from);
}

}  // namespace tabi::testing
