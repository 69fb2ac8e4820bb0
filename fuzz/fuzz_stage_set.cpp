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
// change the pick. The steps carry a change only towards the high bits; the
// end mixes them back down, or changes to the high bytes of each word would
// keep an input that reaches the text form reaching it.
std::uint64_t Spread(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ULL;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 1099511628211ULL;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
  h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
  h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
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
  // input in 4096: mutated sets make thousands of raw lines, so that a text
  // costs as much as a thousand loads. The fuzzer favours the inputs that
  // reach the text form and mutates them often into the same bytes (a byte
  // set to its own value, a run copied over its like): the same bytes are
  // round-tripped once, or the repeats take most of the time. The text side's
  // round trip is in the text reader's target.
  static std::uint64_t tripped[4096] = {};
  std::uint64_t& seen = tripped[(spread >> 24) % 4096];
  if (size >= tabi::StageSetSize && (spread >> 8) % 4096 == 0 && seen != spread && tabi::ThemeFromBytes(bytes, theme)) {
    seen = spread;
    std::vector<std::string> warnings;
    const tabi::TBytes back = tabi::StageSetFromText(tabi::StageSetToText(theme, false), "fuzz", warnings);
    if (back != tabi::ThemeToBytes(theme)) __builtin_trap();
  }
  return 0;
}
