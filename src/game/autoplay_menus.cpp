// The autoplay's plans for the title, the theme select, the stage select and
// the records screen: a short list of presses, each after a little wait.
#include "game/autoplay_menus.h"

#include "core/arith.h"
#include "game/playfield.h"

namespace tabi {

namespace {

// The middle of the items the autoplay uses.
constexpr std::int32_t TitleX = 164, NormalGameY = 116, StageSelectY = 132, RecordY = 148;
// The theme select's first line starts at x 16, is 288 wide and has its text at y 56: its middle
// is 16 + 144 = 160, and 60 is 4 pixels into the text row.
constexpr std::int32_t ThemeLineX = 160, FirstThemeLineY = 60;
constexpr std::int32_t BackX = 36, BottomY = 228;
constexpr std::int32_t NextStageX = 108, StartX = 168, StageRowY = 196, NextThemeX = 184, ThemeRowY = 212;
constexpr std::int32_t NextPageX = 164, NextRecordsThemeX = 304, RecordsThemeY = 12;

// A press beyond the array's 16 places is dropped. The longest plan, PlanRecords, adds at most 8.
void Add(TMenuAutoplayState& state, std::int32_t x, std::int32_t y, std::int32_t wait) {
  if (state.Count < static_cast<std::int32_t>(state.Presses.size())) state.Presses[state.Count++] = {x, y, wait};
}

void PlanTitle(TMenuAutoplayState& state, TRandom& random) {
  // Cleared so that a later visit in record mode opens a theme again instead of going straight
  // back.
  state.RecordsSeen = false;
  const std::int32_t roll = random.Below(20);
  // Of 20 rolls, 0 to 8 start a Normal Game, 9 to 15 the Stage Select and 16 to 19 the records.
  const std::int32_t y = roll < 9 ? NormalGameY : roll < 16 ? StageSelectY : RecordY;
  Add(state, TitleX, y, 20 + random.Below(60));
}

void PlanThemeSelect(const TMenuAutoplayView& view, TMenuAutoplayState& state, TRandom& random) {
  // With 23 themes, page 2 holds 3, so only the first 3 lines can be picked. A page past the end
  // clamps to 0 and leads to Back, which also keeps 0 from reaching random.Below.
  const std::int32_t onPage = Clamp(view.ThemeCount - 10 * view.ThemePage, 0, 10);
  if (onPage == 0 || (view.Mode == ModeRecord && state.RecordsSeen)) {
    Add(state, BackX, BottomY, 10 + random.Below(40));
    return;
  }
  Add(state, ThemeLineX, FirstThemeLineY + 16 * random.Below(onPage), 10 + random.Below(40));
}

void PlanStageSelect(TMenuAutoplayState& state, TRandom& random) {
  if (random.Below(4) == 0) Add(state, NextThemeX, ThemeRowY, 10 + random.Below(20));
  // The number of steps is drawn once, at the start of the loop; each press then draws its own
  // wait.
  for (std::int32_t i = random.Below(4); i > 0; --i) Add(state, NextStageX, StageRowY, 5 + random.Below(20));
  Add(state, StartX, StageRowY, 10 + random.Below(30));
}

void PlanRecords(TMenuAutoplayState& state, TRandom& random) {
  // Set while planning, before any press, so that PlanThemeSelect chooses Back on the return from
  // this screen.
  state.RecordsSeen = true;
  for (std::int32_t page = 1; page < 7; ++page) Add(state, NextPageX, BottomY, 10 + random.Below(20));
  if (random.Below(3) == 0) Add(state, NextRecordsThemeX, RecordsThemeY, 10 + random.Below(20));
  Add(state, BackX, BottomY, 10 + random.Below(20));
}

void Plan(const TMenuAutoplayView& view, TMenuAutoplayState& state, TRandom& random) {
  state.Scene = view.Scene;
  // Both restart together, or Add would append behind presses already used. RecordsSeen is kept,
  // as it has to last from one menu to the next.
  state.Count = state.Next = 0;
  switch (view.Scene) {
    case SceneTitle: PlanTitle(state, random); break;
    case SceneThemeSelect: PlanThemeSelect(view, state, random); break;
    case SceneStageSelect: PlanStageSelect(state, random); break;
    case SceneRecords: PlanRecords(state, random); break;
    default: break;
  }
}

}  // namespace

bool IsAutoplayMenu(std::int32_t scene) {
  return scene == SceneTitle || scene == SceneThemeSelect || scene == SceneStageSelect || scene == SceneRecords;
}

TAutoplayPointer AutoplayMenuInput(const TMenuAutoplayView& view, const TSettings& settings, const TInputFlags& input,
                                   TMenuAutoplayState& state, TRandom& random) {
  if (!IsAutoplayMenu(view.Scene)) {
    // Remembering the other scene makes a later return to the same menu count as a change, so it
    // gets a new plan.
    state.Scene = view.Scene;
    return {};
  }
  // A menu that is still there when its presses are used up is planned again.
  if (view.Scene != state.Scene || state.Next >= state.Count) Plan(view, state, random);
  if (state.Next >= state.Count) return {};
  // A reference, because the countdown of Wait has to last from frame to frame.
  TMenuPress& press = state.Presses[state.Next];
  TAutoplayPointer out = PointerTowards(settings, input.PointerX, input.PointerY, press.X, press.Y);
  // The wait runs only on frames where the pointer is already there, as && skips the decrement
  // otherwise. A Wait of 3 presses on the third such frame.
  if (out.AxisX == 0 && out.AxisY == 0 && --press.Wait <= 0) {
    out.LeftDown = true;
    ++state.Next;
  }
  return out;
}

}  // namespace tabi
