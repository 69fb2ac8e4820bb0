// ReportFailure: standard error and the listener, one report at a time.
#include "core/failure_report.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tabi {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

TFailureListener& Listener() {
  static TFailureListener listener;
  return listener;
}

}  // namespace

void ReportFailure(const std::string& text) {
  const std::lock_guard lock(Lock());
  std::fprintf(stderr, "tabiwaru: %s\n", text.c_str());
  if (Listener()) Listener()(text);
}

TFailureListener SetFailureListener(TFailureListener listener) {
  const std::lock_guard lock(Lock());
  return std::exchange(Listener(), std::move(listener));
}

}  // namespace tabi
