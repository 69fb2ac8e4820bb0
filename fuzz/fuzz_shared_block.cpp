// Fuzz target: the mascots' window list read from their shared block.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/shared_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tabi::TMascotWindows windows = tabi::ReadMascotWindows(std::span<const std::uint8_t>(data, size));
  // The handles fill the first slots; every slot after the first empty one is empty.
  const std::size_t count = tabi::CountMascotWindows(windows);
  for (std::size_t i = count; i < windows.size(); ++i)
    if (windows[i] != 0) __builtin_trap();
  return 0;
}
