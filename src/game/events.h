// The game events that desktop mascots are told about, and the sink the
// screens raise them through (the mascot sender implements it).
#pragma once

#include <cstdint>

namespace tabi {

// The numbers are what the event scripts are keyed by.
enum TGameEvent : std::int32_t {
  EventExplain = 0,    // a stage is set up to be played or shown
  EventRetire = 1,     // the player gives up (pause "EndGame", retry "No")
  EventRetry = 2,      // the retry question's "Yes"
  EventNewRecord = 3,  // the name entry begins
  EventClear = 4,      // the last block of a stage is broken
  EventNotClear = 5,   // the main ball is lost with no ball left
  EventMiss = 6,       // the main ball is lost and a ball remains
};

class TEventSink {
 public:
  virtual ~TEventSink() = default;
  virtual void SendEventScript(std::int32_t event) = 0;
};

// A sink that tells nobody.
class TNoEvents final : public TEventSink {
 public:
  void SendEventScript(std::int32_t) override {}
};

}  // namespace tabi
