// Theme archive reader: header check, directory lookup, pair expansion.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_io.h"

namespace tabi {

// A theme archive the reader cannot use; the message is UTF-8 text. The
// reader's own Japanese messages carry their English beside them.
class EQDAError : public std::runtime_error {
 public:
  explicit EQDAError(const std::string& message) : std::runtime_error(message), english_(message) {}
  EQDAError(const std::string& japanese, std::string english)
      : std::runtime_error(japanese), english_(std::move(english)) {}
  // What the player reads in English: the message itself when it is English.
  const std::string& English() const { return english_; }

 private:
  std::string english_;
};

// What the reader says of a file that is no archive at all.
extern const char* const NotArchiveMessage;

constexpr std::size_t QDAHeaderSize = 256;
constexpr std::size_t QDARecordSize = 268;
constexpr std::size_t QDAIDSize = 256;
// No entry of a theme comes near this; larger sizes are taken as damage.
constexpr std::uint32_t QDAMaxEntrySize = 16u << 20;

struct TQDAEntry {
  std::uint32_t Offset = 0;
  std::uint32_t PackedSize = 0;
  std::uint32_t Size = 0;
  std::string ID;
};

struct TQDADirectory {
  bool Packed = false;  // the header's packing field is 1
  std::vector<TQDAEntry> Entries;
};

// True when bytes 4..7 of the header are "QDA0"; a shorter header is not one.
bool QDAIsArchive(std::span<const std::uint8_t> header);

// The header and every directory record, checked against the archive's size.
// Throws EQDAError.
TQDADirectory QDAReadDirectory(std::span<const std::uint8_t> archive);

// The entry with that ID (case-insensitive, the first match wins), expanded
// when the archive is packed. Never reads outside archive; throws EQDAError.
TBytes QDAExtractFromStream(std::span<const std::uint8_t> archive, const std::string& id);

// Reads the archive file whole and extracts the entry. Throws EInOutError when
// the file cannot be read, EQDAError for the archive's own faults.
TBytes QDAExtract(const std::string& path, const std::string& id);

// Expands a packed stream to exactly size bytes (bytes not written stay 0).
// Throws EQDAError on a truncated table or code run, a stack deeper than 256
// codes, or output beyond size.
TBytes QDAExpand(std::span<const std::uint8_t> packed, std::uint32_t size);

// The ID with ASCII letters lower-cased (trail bytes of Shift_JIS kept).
std::string QDALowerID(const std::string& id);

}  // namespace tabi
