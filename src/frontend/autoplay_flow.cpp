// The autoplay's plans for the result, clear, retry, scatter and name entry.
#include "frontend/autoplay_flow.h"

#include <cstdlib>

#include "core/arith.h"
#include "frontend/menus.h"

namespace tabi {

namespace {

// Aims at the screen's item, two pixels left of its middle on the answers
// and the end item (where the recorded games have it).
void Aim(TAutoplayFlowState& state, const TMenuItem& item, std::int32_t left = 0) {
  state.TargetX = ItemMiddleX(item) - left;
  state.TargetY = ItemMiddleY(item);
}

// Aims at an item by its label; a missing item leaves the aim where it was.
void Aim(TAutoplayFlowState& state, TMenu menu, const char* label) {
  if (const TMenuItem* item = FindItem(menu, label)) Aim(state, *item, 2);
}

// A character of the name entry's grid.
void NextLetter(TAutoplayFlowState& state, TRandom& random) {
  const std::int32_t column = random.Below(NameGridColumns);
  const std::int32_t row = random.Below(NameGridRows);
  Aim(state, NameEntryMenu()[static_cast<std::size_t>(NameGridColumns * row + column)]);
}

void Plan(std::int32_t scene, TAutoplayFlowState& state, TRandom& random) {
  state.Scene = scene;
  state.Wait = 20 + random.Below(60);
  switch (scene) {
    case SceneRetry:
      state.AnswerYes = random.Below(5) < 2;
      Aim(state, RetryMenu(), state.AnswerYes ? "}Yes" : "}No");
      break;
    case SceneNameEntry:
      state.Letters = 1 + random.Below(8);
      NextLetter(state, random);
      break;
    case SceneStageClear:
      // Now and then the count is left to run to its end.
      if (random.Below(3) == 0) state.Wait = 1000;
      break;
    case SceneScatter:
      state.Wait = 10 + random.Below(80);  // past 64 the scatter ends by itself
      break;
    default: break;
  }
}

// Goes to the target and presses once there and the wait is over.
TAutoplayPointer PressAt(const TSettings& settings, const TInputFlags& input, TAutoplayFlowState& state) {
  TAutoplayPointer out = PointerTowards(settings, input.PointerX, input.PointerY, state.TargetX, state.TargetY);
  const bool there = out.AxisX == 0 && out.AxisY == 0;
  if (there && --state.Wait <= 0) out.LeftDown = true;
  return out;
}

TAutoplayPointer NameEntryInput(const TSettings& settings, const TInputFlags& input, TAutoplayFlowState& state,
                                TRandom& random) {
  TAutoplayPointer out = PressAt(settings, input, state);
  if (!out.LeftDown) return out;
  state.Wait = 5 + random.Below(10);
  if (--state.Letters > 0) {
    NextLetter(state, random);
  } else {
    Aim(state, NameEntryMenu(), "}OK");
  }
  return out;
}

}  // namespace

TAutoplayPointer PointerTowards(const TSettings& settings, std::int32_t pointerX, std::int32_t pointerY, std::int32_t x,
                                std::int32_t y) {
  TAutoplayPointer out;
  if (settings.Keyboard) {
    // Two pixels a step: within one pixel counts as there.
    out.AxisX = std::abs(x - pointerX) >= 2 ? Sign(x - pointerX) * 32767 : 0;
    out.AxisY = std::abs(y - pointerY) >= 2 ? Sign(y - pointerY) * 32767 : 0;
  } else {
    out.AxisX = Clamp(x - pointerX, -8, 8);
    out.AxisY = Clamp(y - pointerY, -8, 8);
  }
  return out;
}

TAutoplayPointer AutoplayFlowInput(std::int32_t scene, const TSettings& settings, const TInputFlags& input,
                                   TAutoplayFlowState& state, TRandom& random) {
  if (scene != state.Scene) Plan(scene, state, random);
  switch (scene) {
    case SceneResult:
    case SceneStageClear:
    case SceneScatter: {
      TAutoplayPointer out;
      out.LeftDown = --state.Wait == 0;
      return out;
    }
    case SceneRetry: return PressAt(settings, input, state);
    case SceneNameEntry: return NameEntryInput(settings, input, state, random);
    default: return TAutoplayPointer{};
  }
}

}  // namespace tabi
