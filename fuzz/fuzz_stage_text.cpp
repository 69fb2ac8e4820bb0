// Fuzz target: the stage text parser of tabiwaru-tool on any text, and the
// text form of what it makes read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/stage_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Reused: a theme is 27 KB, and texts run to tens of KB.
  static std::string text;
  static std::vector<std::string> warnings;
  static tabi::TTheme theme;
  text.assign(reinterpret_cast<const char*>(data), size);
  warnings.clear();
  try {
    const tabi::TBytes set = tabi::StageSetFromText(text, "fuzz", warnings);
    if (set.size() != tabi::StageSetSize || !tabi::ThemeFromBytes(set, theme)) __builtin_trap();
    // What the text made comes back the same through its text form.
    if (tabi::StageSetFromText(tabi::StageSetToText(theme, false), "fuzz", warnings) != set) __builtin_trap();
  } catch (const tabi::EStageTextError&) {
  }
  return 0;
}
