// The records screen's short time form, which its tables share.
#pragma once

#include <cstdint>

#include "render/graphics.h"

namespace tabi {

// Whole minutes ending before the apostrophe's column, the apostrophe, and
// the seconds as two digits ending before secondsEnd.
void PutShortTime(TGraphics& g, std::int32_t milliseconds, std::int32_t apostropheCol, std::int32_t secondsEnd,
                  std::int32_t row);

}  // namespace tabi
