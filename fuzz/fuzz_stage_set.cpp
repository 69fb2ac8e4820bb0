// Fuzz target: the stage set loader, the reversed reading and the text form.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/file_io.h"
#include "authoring/stage_text.h"
#include "content/theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  tabi::TTheme theme;
  try {
    if (tabi::LoadThemeFromBytes(bytes, theme)) {
      std::int32_t sum = 0;
      for (std::int32_t s = 0; s <= theme.LastStage; ++s)
        for (std::int32_t x = 0; x < tabi::GridSize; ++x)
          for (std::int32_t y = 0; y < tabi::GridSize; ++y) sum += tabi::StageCellAt(theme, s, x, y, (x + y) & 1).Kind;
      (void)sum;
    }
  } catch (const tabi::EInOutError&) {
  }
  // Whatever the bytes, their text form must give them back (checked on one
  // input in eight: the text is large).
  if (size >= tabi::StageSetSize && (data[size - 1] & 7) == 0 && tabi::ThemeFromBytes(bytes, theme)) {
    std::vector<std::string> warnings;
    const tabi::TBytes back = tabi::StageSetFromText(tabi::StageSetToText(theme, false), "fuzz", warnings);
    if (back != tabi::ThemeToBytes(theme)) __builtin_trap();
  }
  return 0;
}
