// Theme archive reader: header check, directory lookup, pair expansion.
#include "content/qdarc.h"

#include <array>
#include <cstring>

namespace tabi {

// Finds one entry of a theme archive held in memory and returns its bytes. Each lookup decodes the
// whole directory anew, takes the first matching ID, checks that entry's range against the
// archive, then copies the data or expands it. A packed stream is a chain of blocks, each holding
// a pair table, a 32-bit code count and the codes; every block brings its own table, while the
// output position runs on from block to block. Damage found on the way is thrown as EQDAError.
const char* const NotArchiveMessage = "Quadruple D Archiveの扱えるデータではありません";

namespace {

const char* const NotFoundMessage = "アーカイブ内には指定されたID '%s' を持つデータが見つかりません";

// Little-endian, without a bounds check: callers make sure four bytes are there. Each byte is
// widened before its shift, as a high byte of 0x80 or more would not fit a signed int.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::string NotFound(const std::string& id) {
  std::string text = NotFoundMessage;
  text.replace(text.find("%s"), 2, id);
  return text;
}

// Bytes 0xA1 to 0xDF, between the two ranges, are half-width katakana and stand alone.
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Reads the packed stream in order; running past its end is damage.
class TPackedReader {
 public:
  explicit TPackedReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  std::uint8_t Byte(const char* what) {
    if (AtEnd()) throw EQDAError(std::string("packed data ends inside ") + what);
    return bytes_[pos_++];
  }
  std::uint32_t U32(const char* what) {
    if (Left() < 4) throw EQDAError(std::string("packed data ends inside ") + what);
    const std::uint32_t v = ReadU32(bytes_, pos_);
    pos_ += 4;
    return v;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

struct TPairTable {
  std::array<std::uint8_t, 256> Left;
  std::array<std::uint8_t, 256> Right;
};

// Codes start as literals (Left[c] == c), and the stream gives only the exceptions. A count byte n
// up to 127 defines n + 1 codes; a larger one skips n - 127 literals, then defines one code. A
// code defined as itself has no right byte. So 255, 128, 254 is a table without pairs: skip 128
// codes, define 128 as itself, skip the last 127.
void ReadPairTable(TPackedReader& in, TPairTable& table) {
  for (std::size_t c = 0; c < 256; ++c) table.Left[c] = static_cast<std::uint8_t>(c), table.Right[c] = 0;
  std::size_t c = 0;
  while (true) {
    std::size_t n = in.Byte("a pair table");
    if (n > 127) {
      c += n - 127;
      n = 0;
    }
    // A skip may end exactly at 256, and then no definition follows it.
    if (c == 256) return;
    // A skip past code 255 is no table the writer can make.
    if (c > 256) throw EQDAError("pair table skips past code 255");
    for (std::size_t i = 0; i <= n; ++i, ++c) {
      if (c == 256) throw EQDAError("pair table defines codes past 255");
      table.Left[c] = in.Byte("a pair table");
      if (table.Left[c] != c) table.Right[c] = in.Byte("a pair table");
    }
    if (c == 256) return;
  }
}

// The count is of packed codes, not output bytes; one code may expand to many. Pairs that refer to
// each other in a circle still end in an error, since each turn either deepens the stack or writes
// output, and both are bounded.
void ExpandBlock(TPackedReader& in, const TPairTable& table, std::uint32_t codes, TBytes& out, std::size_t& written) {
  std::array<std::uint8_t, 256> stack;
  std::size_t depth = 0;
  while (true) {
    std::uint8_t c;
    if (depth > 0) {
      c = stack[--depth];
    } else {
      if (codes == 0) return;
      --codes;
      c = in.Byte("a code run");
    }
    if (table.Left[c] == c) {
      if (written >= out.size()) throw EQDAError("packed data expands beyond the entry's size");
      out[written++] = c;
    } else {
      if (depth + 2 > stack.size()) throw EQDAError("pair table nests deeper than 256 codes");
      // Right goes in first so that left is popped, and written, before it.
      stack[depth++] = table.Right[c];
      stack[depth++] = table.Left[c];
    }
  }
}

}  // namespace

bool QDAIsArchive(std::span<const std::uint8_t> header) {
  return header.size() >= 8 && header[4] == 'Q' && header[5] == 'D' && header[6] == 'A' && header[7] == '0';
}

// The bytes 83 41 stay as they are, while a lone 41 becomes 61. A lead byte at the very end simply
// ends the loop.
std::string QDALowerID(const std::string& id) {
  std::string lower = id;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(lower[i]);
    if (IsLeadByte(b)) {
      ++i;  // the trail byte may look like a capital letter
    } else if (b >= 'A' && b <= 'Z') {
      lower[i] = static_cast<char>(b + 32);
    }
  }
  return lower;
}

TQDADirectory QDAReadDirectory(std::span<const std::uint8_t> archive) {
  if (archive.size() < QDAHeaderSize || !QDAIsArchive(archive))
    throw EQDAError(NotArchiveMessage, "not a theme archive");
  TQDADirectory dir;
  dir.Packed = ReadU32(archive, 0) == 1;
  const auto count = static_cast<std::int32_t>(ReadU32(archive, 8));
  if (count < 0) throw EQDAError("archive directory has a negative entry count");
  const std::size_t records = static_cast<std::size_t>(count);
  // Dividing avoids an overflow in count times record size, and the check comes before the
  // reserve. An archive of 1000 bytes has room for (1000 - 256) / 268 = 2 records.
  if (records > (archive.size() - QDAHeaderSize) / QDARecordSize)
    throw EQDAError("archive directory runs past the end of the file");
  dir.Entries.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = QDAHeaderSize + i * QDARecordSize;
    TQDAEntry e;
    e.Offset = ReadU32(archive, at);
    e.PackedSize = ReadU32(archive, at + 4);
    e.Size = ReadU32(archive, at + 8);
    const auto* idBytes = archive.data() + at + 12;
    const void* nul = std::memchr(idBytes, 0, QDAIDSize);
    if (nul == nullptr) throw EQDAError("archive entry " + std::to_string(i) + " has an ID without its end");
    e.ID.assign(reinterpret_cast<const char*>(idBytes), static_cast<const std::uint8_t*>(nul) - idBytes);
    dir.Entries.push_back(std::move(e));
  }
  return dir;
}

TBytes QDAExtractFromStream(std::span<const std::uint8_t> archive, const std::string& id) {
  const TQDADirectory dir = QDAReadDirectory(archive);
  const std::string wanted = QDALowerID(id);
  const TQDAEntry* found = nullptr;
  for (const TQDAEntry& e : dir.Entries) {
    if (QDALowerID(e.ID) == wanted) {
      found = &e;
      break;
    }
  }
  // An offset of 0 counts as no entry, even when a later record has the same ID.
  if (found == nullptr || found->Offset == 0) throw EQDAError(NotFound(id), "the archive holds no entry '" + id + "'");
  if (found->Size > QDAMaxEntrySize) throw EQDAError("archive entry '" + id + "' is too large");
  const std::size_t length = dir.Packed ? found->PackedSize : found->Size;
  // The offset is compared first, so the subtraction cannot wrap below zero.
  if (found->Offset > archive.size() || length > archive.size() - found->Offset)
    throw EQDAError("archive entry '" + id + "' runs past the end of the file");
  const auto data = archive.subspan(found->Offset, length);
  if (dir.Packed) return QDAExpand(data, found->Size);
  return TBytes(data.begin(), data.end());
}

TBytes QDAExtract(const std::string& path, const std::string& id) {
  const TBytes archive = ReadWholeFile(path, MaxArchiveFileSize);
  return QDAExtractFromStream(archive, id);
}

TBytes QDAExpand(std::span<const std::uint8_t> packed, std::uint32_t size) {
  if (size > QDAMaxEntrySize) throw EQDAError("packed entry is too large");
  TBytes out(size, 0);
  std::size_t written = 0;
  TPackedReader in(packed);
  TPairTable table;
  while (!in.AtEnd()) {
    ReadPairTable(in, table);
    const std::uint32_t codes = in.U32("a block's length");
    // Each code takes at least one byte of the stream, so a larger count is damage before anything
    // is expanded.
    if (codes > in.Left()) throw EQDAError("packed block runs past the end of the packed data");
    ExpandBlock(in, table, codes, out, written);
  }
  return out;
}

}  // namespace tabi
