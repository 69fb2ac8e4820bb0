// Headless sound: no device, so the mixer is inactive and nothing plays.
#include "platform/null/null_platform.h"

namespace tabi::platform {
namespace {

// Each call answers at once from a constant, so neither class keeps state or depends on call
// order. The mixer reports a wave load as success and leaves the error text untouched, while the
// music player reports every Play as failed and then never reports a completion. Callers reach
// both through the two factories, which hand over ownership as the plain interfaces.
class TNullMixer final : public TMixer {
 public:
  bool Active() const override { return false; }
  bool LoadWave(std::int32_t, const std::string&, std::string&) override { return true; }
  void SetSoundFormat(std::int32_t) override {}
  void StopChannel(std::int32_t) override {}
  void AssignWave(std::int32_t, std::int32_t) override {}
  void SetChannelPan(std::int32_t, std::int32_t) override {}
  void SetChannelVolume(std::int32_t, std::int32_t) override {}
  void RestartChannel(std::int32_t) override {}
  bool ChannelBusy(std::int32_t) override { return false; }
};

class TNullMusic final : public TMusicPlayer {
 public:
  bool Play(const std::string&, bool) override { return false; }
  void Stop() override {}
  bool Playing() const override { return false; }
  bool TakeCompletion() override { return false; }
};

}  // namespace

std::unique_ptr<TMixer> MakeNullMixer() { return std::make_unique<TNullMixer>(); }
std::unique_ptr<TMusicPlayer> MakeNullMusicPlayer() { return std::make_unique<TNullMusic>(); }

}  // namespace tabi::platform
