// The one reader and the one atomic writer of every file the game handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabi {

using TBytes = std::vector<std::uint8_t>;

// A file that could not be opened, read or written (the runtime's I/O error).
// The message names the file and the reason.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest files read whole, by what they hold. Anything larger is taken
// as damage and refused before a byte is read.
constexpr std::size_t MaxSettingsFileSize = 1u << 20;  // block.ini
constexpr std::size_t MaxRecordFileSize = 1u << 20;    // record/*.brf
constexpr std::size_t MaxCommentFileSize = 1u << 20;   // stage/*.exp
constexpr std::size_t MaxArchiveFileSize = 64u << 20;  // stage/*.bt2
constexpr std::size_t MaxBitmapFileSize = 512u << 20;  // pictures (the codec's own limit)
constexpr std::size_t MaxWaveFileSize = 32u << 20;     // sound effects
constexpr std::size_t MaxMusicFileSize = 64u << 20;    // MIDI, MP3, WMA
constexpr std::size_t MaxDemoFileSize = 16u << 20;     // demos and input scripts

// True when path names an existing regular file (links followed).
bool FileExists(const std::string& path);

// The regular file at path, whole. It is opened without blocking (a FIFO or a
// device in its place never holds the game), and anything that is not a
// regular file, a file larger than maxBytes and a read error are refused:
// throws EInOutError.
TBytes ReadWholeFile(const std::string& path, std::size_t maxBytes);

// The same, but nothing when path does not exist at all; anything else that
// cannot be read throws EInOutError.
std::optional<TBytes> ReadFileIfPresent(const std::string& path, std::size_t maxBytes);

// Points in an atomic write at which the fault hook is called.
enum class TWriteStep {
  Chunk,         // after each chunk written to the temporary file (bytes so far)
  BeforeRename,  // the temporary file is complete, on the disk and closed
};
using TWriteFaultHook = std::function<void(TWriteStep step, std::size_t bytesWritten)>;

// Tests only: called at each step of every atomic write (empty = none).
void SetWriteFaultHook(TWriteFaultHook hook);

// Tests only: asked before each read from a file being read whole; true
// makes that read fail as the disk's own I/O error would (empty = none).
using TReadFaultHook = std::function<bool(const std::string& path)>;
void SetReadFaultHook(TReadFaultHook hook);

// Replaces path with data whole: writes a temporary file beside it (named
// "NAME.PID-N.tmp"), flushes it to the disk, renames it over path and flushes
// the directory. Whenever the program dies, path holds the old file or the
// new one, whole. A path that is a symbolic link is written through to its
// target; an existing file keeps its permissions. Throws EInOutError (the old
// file stays).
void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data);
// The same, false with the reason in error instead of throwing.
bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string& error);

// Removes the temporary files of atomic writes that a killed run left in dir
// (those of runs still alive stay). Never throws.
void RemoveLeftoverTemporaries(const std::string& dir);

// The directory a new file at path goes into exists (and is a directory);
// false with the reason otherwise.
bool CanCreateFileAt(const std::string& path, std::string& error);

// Whether this process may create files in dir, found by really creating and
// removing a probe file there (permission bits alone do not tell: a read-only
// mount, an administrator's rights, access lists). The probe is named like an
// atomic write's temporary, so a killed run's probe is removed as one.
bool CanWriteInDirectory(const std::string& dir);

}  // namespace tabi
