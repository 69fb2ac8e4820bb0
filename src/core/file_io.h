// Whole-file reads and atomic whole-file writes for the content files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabi {

using TBytes = std::vector<std::uint8_t>;

// A file that could not be opened, read or written (the runtime's I/O error).
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when path names an existing regular file.
bool FileExists(const std::string& path);

// The whole file; throws EInOutError when it cannot be opened or read.
TBytes ReadWholeFile(const std::string& path);

// Points in an atomic write at which the fault hook is called.
enum class TWriteStep {
  Chunk,         // after each chunk written to the temporary file (bytes so far)
  BeforeRename,  // the temporary file is complete and closed
};
using TWriteFaultHook = std::function<void(TWriteStep step, std::size_t bytesWritten)>;

// Tests only: called at each step of every atomic write (empty = none).
void SetWriteFaultHook(TWriteFaultHook hook);

// Writes data to path + ".tmp" in the same directory, flushes and closes it,
// then renames it over path: whenever the program dies, path holds the old
// file or the new one, whole. Throws EInOutError (the old file stays).
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data);

// Writes data to path, replacing it (not atomic: for scratch files).
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> data);

// Deletes path if it exists; never throws.
void RemoveFileQuietly(const std::string& path);

}  // namespace tabi
