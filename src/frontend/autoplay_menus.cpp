// The autoplay's plans for the title, the theme select, the stage select and
// the records screen: a short list of presses on the items of their tables,
// each after a little wait.
#include "frontend/autoplay_menus.h"

#include "core/arith.h"
#include "frontend/menus.h"
#include "game/playfield.h"

namespace tabi {

namespace {

// A press in the middle of the item.
void Add(TMenuAutoplayState& state, const TMenuItem& item, std::int32_t wait) {
  if (state.Count < static_cast<std::int32_t>(state.Presses.size()))
    state.Presses[state.Count++] = {ItemMiddleX(item), ItemMiddleY(item), wait};
}

// A press on the item by its label; none when the table has no such item.
void Add(TMenuAutoplayState& state, TMenu menu, const char* label, std::int32_t wait) {
  if (const TMenuItem* item = FindItem(menu, label)) Add(state, *item, wait);
}

void PlanTitle(TMenuAutoplayState& state, TRandom& random) {
  state.RecordsSeen = false;
  const std::int32_t roll = random.Below(20);
  const char* item = roll < 9 ? "}Normal Game" : roll < 16 ? "}Stage Select" : "}Record";
  Add(state, TitleMenu(), item, 20 + random.Below(60));
}

void PlanThemeSelect(const TMenuAutoplayView& view, TMenuAutoplayState& state, TRandom& random) {
  const std::int32_t onPage = Clamp(view.ThemeCount - ThemesPerPage * view.ThemePage, 0, ThemesPerPage);
  if (onPage == 0 || (view.Mode == ModeRecord && state.RecordsSeen)) {
    Add(state, ThemeSelectMenu(), "}Back", 10 + random.Below(40));
    return;
  }
  // The wait is drawn before the line, as the recorded games have it.
  const std::int32_t wait = 10 + random.Below(40);
  Add(state, ThemeSelectMenu()[static_cast<std::size_t>(random.Below(onPage))], wait);
}

void PlanStageSelect(TMenuAutoplayState& state, TRandom& random) {
  const TMenu menu = StageSelectMenu();
  if (random.Below(4) == 0) Add(state, menu, "}`", 10 + random.Below(20));
  for (std::int32_t i = random.Below(4); i > 0; --i) Add(state, menu, "}Next", 5 + random.Below(20));
  Add(state, menu, "}Start", 10 + random.Below(30));
}

void PlanRecords(TMenuAutoplayState& state, TRandom& random) {
  const TMenu menu = RecordsMenu();
  state.RecordsSeen = true;
  for (std::int32_t page = 1; page < 7; ++page) Add(state, menu, "}Next", 10 + random.Below(20));
  if (random.Below(3) == 0) Add(state, menu, "}`", 10 + random.Below(20));
  Add(state, menu, "}Back", 10 + random.Below(20));
}

void Plan(const TMenuAutoplayView& view, TMenuAutoplayState& state, TRandom& random) {
  state.Scene = view.Scene;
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
    state.Scene = view.Scene;
    return {};
  }
  // A menu that is still there when its presses are used up is planned again.
  if (view.Scene != state.Scene || state.Next >= state.Count) Plan(view, state, random);
  if (state.Next >= state.Count) return {};
  TMenuPress& press = state.Presses[state.Next];
  TAutoplayPointer out = PointerTowards(settings, input.PointerX, input.PointerY, press.X, press.Y);
  if (out.AxisX == 0 && out.AxisY == 0 && --press.Wait <= 0) {
    out.LeftDown = true;
    ++state.Next;
  }
  return out;
}

}  // namespace tabi
