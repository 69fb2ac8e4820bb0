// Copies of rows of a picture, keyed or plain, with the widest vectors the
// processor has: at sixteen lanes one masked step copies up to 32 pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tabi {

// rows rows of width pixels from `from` to `to` (pitches in pixels), leaving
// the target's pixel wherever the source's is key. Nothing outside the rows
// is read or written. For sprites of many wide rows (the score pop-ups).
void CopyKeyedRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
                   std::int32_t width, std::int32_t rows, std::uint16_t key);

// The same without a key (the wall).
void CopyRows(std::uint16_t* to, std::ptrdiff_t toPitch, const std::uint16_t* from, std::ptrdiff_t fromPitch,
              std::int32_t width, std::int32_t rows);

// 4 (eight pixels a step) or 16 (steps of 32) where the processor has
// them, 0 for the widest; for the tests. false when it lacks that width.
bool UseRowCopyLanes(std::int32_t lanes);

}  // namespace tabi
