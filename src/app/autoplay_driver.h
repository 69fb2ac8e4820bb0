// --autoplay: the bar plays by itself, and the screens around play are
// answered, through the player's own input path (the pointer and the
// buttons), so recordings and headless runs see it like a player.
#pragma once

#include "app/game.h"
#include "game/autoplay.h"
#include "frontend/autoplay_flow.h"
#include "frontend/autoplay_menus.h"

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
  TMenuAutoplayState menus_;
  TAutoplayFlowState flow_;
  TPlayInput next_;
  std::int32_t pointerY_ = 0;  // the poll's Y axis on the menus and the screens around play
  bool leftHeld_ = false, rightHeld_ = false;
};

}  // namespace tabi
