// Rows of 5-6-5 pixels widened to 32 bits as many at a time as the
// processor's vectors hold (built for several widths, the widest used).
#pragma once

#include <cstdint>

namespace tabi::platform {

// out[i] = the pixel widened, for i < count; Xbgr swaps red and blue.
void WidenRow(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr);
// out[2i] = out[2i + 1] = in[i] widened: count target pixels (a stretch by two).
// With copy, the same pixels go there too in the same pass (the next row of
// a stretch by two both ways), which costs less than copying the row after.
void WidenRowTwice(const std::uint16_t* in, std::uint32_t* out, std::int32_t count, bool xbgr,
                   std::uint32_t* copy = nullptr);

// Pixels per vector step: 4, 8 or 16 where the processor has them, 0 for the
// widest it has (the default). For the tests and benchmarks; false when the
// processor lacks that width.
bool UseWidenLanes(std::int32_t lanes);

}  // namespace tabi::platform
