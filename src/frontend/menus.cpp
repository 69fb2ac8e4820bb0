// Which table belongs to which scene, and the stops Tab jumps the pointer to.
#include "frontend/menus.h"

#include <algorithm>

#include "frontend/options_pages.h"
#include "game/scene.h"

namespace tabi {

// Maps a scene to its menu table and moves the pointer between the places that can be pressed.
// MenuStopsOf gathers the boxes shown this frame through TStopList and sorts them; JumpToItem
// finds the pointer among them and writes its new place to screen.Input. The stops are gathered
// anew for each jump, so they follow the pause question and the options page.
TMenu MenuOf(std::int32_t scene) {
  switch (scene) {
    case SceneTitle: return TitleMenu();
    case SceneThemeSelect: return ThemeSelectMenu();
    case SceneStageSelect: return StageSelectMenu();
    case SceneRecords: return RecordsMenu();
    case ScenePause: return PauseMenu();
    case SceneRetry: return RetryMenu();
    case SceneNameEntry: return NameEntryMenu();
    case SceneOptions: return OptionsMenu();
    case SceneEditor: return EditorMenu();
    default: return {};
  }
}

namespace {

struct TStopList {
  TMenuStops& Stops;
  std::int32_t Count = 0;
  void Add(const TRect& box) {
    // Boxes beyond the array's 96 are dropped, so Count never passes its end.
    if (Count < static_cast<std::int32_t>(Stops.size())) Stops[static_cast<std::size_t>(Count++)] = box;
  }
  void Add(const TScreen& screen, TMenu menu) {
    for (const TMenuItem& item : menu) {
      if (ItemShown(screen, item)) Add(ItemBox(item));
    }
  }
};

// Reading order: by rows, then from the left.
bool Before(const TRect& a, const TRect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; }

}  // namespace

std::int32_t MenuStopsOf(const TScreen& screen, TMenuStops& stops) {
  TStopList list{stops};
  const std::int32_t scene = screen.Scene.Scene;
  // While the question is open, only its own items are stops.
  if (scene == ScenePause && screen.Scene.EndGameQuestion) {
    list.Add(screen, PauseQuestionMenu());
  } else {
    list.Add(screen, MenuOf(scene));
  }
  if (scene == SceneOptions) {
    list.Add(screen, OptionsPageMenu());
    for (const TOptionRow& row : OptionRowsOf(screen.Scene.OptionsPage)) {
      if (OptionRowShown(screen, row)) list.Add(OptionRowBox(row));
    }
  }
  std::sort(stops.begin(), stops.begin() + list.Count, Before);
  return list.Count;
}

void JumpToItem(TScreen& screen, std::int32_t step) {
  TMenuStops stops;
  const std::int32_t n = MenuStopsOf(screen, stops);
  if (n == 0 || step == 0) return;
  auto& in = screen.Input;
  const TRect at{in.PointerX, in.PointerY, in.PointerX + 1, in.PointerY + 1};
  // From the stop under the pointer; between stops, from where it would stand in reading order.
  std::int32_t next = -1;
  for (std::int32_t i = 0; i < n; ++i) {
    const TRect& s = stops[static_cast<std::size_t>(i)];
    // Adding n keeps a step back from the first stop in range: with 5 stops, (0 - 1 + 5) % 5 = 4,
    // the last.
    if (at.Left >= s.Left && at.Left < s.Right && at.Top >= s.Top && at.Top < s.Bottom) next = (i + step + n) % n;
  }
  if (next < 0) {
    // Counts the stops that do not sort after the pointer. With 5 stops, 5 goes forward to 0 and 0
    // goes back to 4; only the sign of step matters here.
    const std::int32_t after =
        static_cast<std::int32_t>(std::upper_bound(stops.begin(), stops.begin() + n, at, Before) - stops.begin());
    next = step > 0 ? after % n : (after - 1 + n) % n;
  }
  const TRect& target = stops[static_cast<std::size_t>(next)];
  // Four pixels in is inside an 8-pixel cell, so the next jump starts from this stop.
  in.PointerX = target.Left + 4;
  in.PointerY = target.Top + 4;
}

}  // namespace tabi
