// A mixer and a music player that record what the rules ask of them.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/music.h"

namespace tabi::testing {

// Stands in for the sound hardware: calls are written down in public lists and a test reads them
// afterwards. The mixer turns channel calls into records that compare by value, so a whole
// sequence can be checked in order; the sound format has no channel and is recorded with -1. Tests
// steer the outcome beforehand through FailAt, Busy and Unopenable. The music player also keeps a
// small state of its own, whether it plays and whether a completion is waiting.
struct TChannelCall {
  std::string Op;
  std::int32_t Channel;
  std::int32_t Value;
  bool operator==(const TChannelCall&) const = default;
};

class TFakeMixer final : public platform::TMixer {
 public:
  bool Active() const override { return true; }
  // The path is recorded before the failure is decided, so Loaded also holds the wave that failed.
  // With FailAt at -1, no index from 0 up fails.
  bool LoadWave(std::int32_t index, const std::string& path, std::string& error) override {
    Loaded.push_back(path);
    if (index == FailAt) {
      error = "bad wave " + path;
      return false;
    }
    return true;
  }
  void SetSoundFormat(std::int32_t seFormat) override { Calls.push_back({"format", -1, seFormat}); }
  void StopChannel(std::int32_t c) override { Calls.push_back({"stop", c, 0}); }
  void AssignWave(std::int32_t c, std::int32_t wave) override { Calls.push_back({"assign", c, wave}); }
  void SetChannelPan(std::int32_t c, std::int32_t pan) override { Calls.push_back({"pan", c, pan}); }
  void SetChannelVolume(std::int32_t c, std::int32_t v) override { Calls.push_back({"volume", c, v}); }
  void RestartChannel(std::int32_t c) override {
    Calls.push_back({"restart", c, 0});
    Restarted.push_back(c);
  }
  // Answers from what the test put in Busy; restarting a channel doesn't make it busy. Channels
  // outside 0..7 count as free instead of reading past the array.
  bool ChannelBusy(std::int32_t c) override { return c >= 0 && c < 8 && Busy[static_cast<std::size_t>(c)]; }

  std::array<bool, 8> Busy{};
  std::int32_t FailAt = -1;
  std::vector<std::string> Loaded;
  std::vector<TChannelCall> Calls;
  std::vector<std::int32_t> Restarted;
};

// A refused file still appears in Plays and ends whatever was playing, so Plays counts attempts,
// not successes.
class TFakeMusicPlayer final : public platform::TMusicPlayer {
 public:
  bool Play(const std::string& path, bool loop) override {
    Plays.push_back(path);
    Looped = loop;
    playing_ = !Unopenable.count(path);
    return playing_;
  }
  void Stop() override {
    ++Stops;
    playing_ = false;
  }
  bool Playing() const override { return playing_; }
  void SetVolume(std::int32_t percent) override { Volumes.push_back(percent); }
  // Reading the completion clears it, so one Complete is reported once. Stop never sets it.
  bool TakeCompletion() override {
    const bool c = completed_;
    completed_ = false;
    return c;
  }
  // The track ended by itself, as a player without its own loop reports.
  void Complete() {
    playing_ = false;
    completed_ = true;
  }

  // Matched as exact text, so a path must be spelled as the rules pass it to Play.
  std::set<std::string> Unopenable;
  std::vector<std::string> Plays;
  std::vector<std::int32_t> Volumes;
  bool Looped = false;
  int Stops = 0;

 private:
  bool playing_ = false;
  bool completed_ = false;
};

}  // namespace tabi::testing
