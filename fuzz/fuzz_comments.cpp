// Fuzz target: the stage comments reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a stage from 0 to 16 (20 gives 3); the rest is the text to read.
  const std::int32_t stage = data[0] % 17;
  const tabi::TStageComments lines = tabi::ParseStageComments(std::span<const std::uint8_t>(data + 1, size - 1), stage);
  if (lines.empty() || lines.size() > 6 || lines[0] != " ") __builtin_trap();
  return 0;
}
