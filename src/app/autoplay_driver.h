// --autoplay: the bar plays by itself through the player's own input path,
// so recordings and headless runs see it like a player.
#pragma once

#include "app/game.h"
#include "game/autoplay.h"

namespace tabi {

// Stands in for the input device and presses the buttons through the form.
class TAutoplayDriver final : public platform::TInput {
 public:
  TAutoplayDriver(TGame& game, std::uint64_t seed) : game_(game) { random_.Seed(seed ^ 0x5eed5eed5eedULL); }
  // Before a frame: decides the input and sends the button presses.
  void BeforeFrame(platform::TFormEvents& form);
  // After a frame: releases what BeforeFrame pressed.
  void AfterFrame(platform::TFormEvents& form);
  bool Poll(std::span<const std::int32_t> devices) override;

 private:
  TGame& game_;
  TRandom random_;
  TAutoplayState autoplay_;
  TPlayInput next_;
  bool leftHeld_ = false, rightHeld_ = false;
};

}  // namespace tabi
