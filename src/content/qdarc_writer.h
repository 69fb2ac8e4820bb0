// Theme archive writer (the stage tool and the editor): stored or pair-encoded entries.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tabi {

struct TQDASource {
  std::string ID;  // at most 255 bytes, no NUL
  TBytes Data;
};

// Byte pair encoding of data as a packed stream that QDAExpand turns back
// into the same bytes.
TBytes QDACompress(std::span<const std::uint8_t> data);

// The whole archive image: header, directory, then every entry's data in
// order; packed archives hold QDACompress of each entry. Throws EQDAError for
// an ID that does not fit.
TBytes QDABuildArchive(const std::vector<TQDASource>& entries, bool packed);

}  // namespace tabi
