// Fuzz target: the stage set loader, the reversed reading and the text form.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/file_io.h"
#include "content/stage_text.h"
#include "content/theme.h"

namespace {

// A hash of every byte: most bytes of a stage set are the same few values, so
// one byte alone would pick nearly every input, and a mutation anywhere must
// change the pick.
std::uint64_t Spread(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ULL;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 1099511628211ULL;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
  return h ^ (h >> 29);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // Reused: a theme is 27 KB, and loading fills every byte of it.
  static tabi::TTheme theme;
  const std::uint64_t spread = Spread(data, size);
  try {
    if (tabi::LoadThemeFromBytes(bytes, theme)) {
      // One stage of those the theme has, both ways up.
      const auto stage = static_cast<std::int32_t>(spread % static_cast<std::uint64_t>(theme.LastStage + 1));
      std::int32_t sum = 0;
      for (std::int32_t x = 0; x < tabi::GridSize; ++x)
        for (std::int32_t y = 0; y < tabi::GridSize; ++y)
          sum += tabi::StageCellAt(theme, stage, x, y, (x + y) & 1).Kind;
      (void)sum;
    }
  } catch (const tabi::EInOutError&) {
  }
  // Whatever the bytes, their text form must give them back, checked on one
  // input in 16384: mutated sets make thousands of raw lines, so that a text
  // costs as much as a thousand loads. The text side's round trip is in the
  // text reader's target.
  if (size >= tabi::StageSetSize && (spread >> 8) % 16384 == 0 && tabi::ThemeFromBytes(bytes, theme)) {
    std::vector<std::string> warnings;
    const tabi::TBytes back = tabi::StageSetFromText(tabi::StageSetToText(theme, false), "fuzz", warnings);
    if (back != tabi::ThemeToBytes(theme)) __builtin_trap();
  }
  return 0;
}
