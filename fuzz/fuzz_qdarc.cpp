// Fuzz target: the theme archive reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/qdarc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    const tabi::TQDADirectory dir = tabi::QDAReadDirectory(bytes);
    for (std::size_t i = 0; i < dir.Entries.size(); ++i) {
      const tabi::TQDAEntry& e = dir.Entries[i];
      try {
        const tabi::TBytes out = tabi::QDAExtractFromStream(bytes, e.ID);
        // The first entry of an ID is the one found; its size is kept exactly.
        bool first = true;
        for (std::size_t j = 0; j < i; ++j) first &= tabi::QDALowerID(dir.Entries[j].ID) != tabi::QDALowerID(e.ID);
        if (first && out.size() != e.Size) __builtin_trap();
      } catch (const tabi::EQDAError&) {
      }
    }
  } catch (const tabi::EQDAError&) {
  }
  // The same bytes taken as a packed stream.
  try {
    tabi::QDAExpand(bytes, 65536);
  } catch (const tabi::EQDAError&) {
  }
  return 0;
}
