// Theme archive writer for the authors' tool: stored or pair-encoded entries.
#include "content/qdarc_writer.h"

#include <array>

#include "content/qdarc.h"

namespace tabi {
namespace {

// Input bytes per block: the pair search is linear in the block.
constexpr std::size_t BlockInput = 16384;
// A pair must occur this often to pay for its two or three table bytes.
constexpr std::int32_t MinPairCount = 3;
// Only this many distinct bytes go into one block, leaving codes for pairs.
constexpr std::int32_t MaxLiterals = 200;

struct TBlockTable {
  std::array<std::uint8_t, 256> Left;
  std::array<std::uint8_t, 256> Right;
};

void PutU32(TBytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU32At(TBytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The longest prefix of data that uses at most MaxLiterals distinct bytes.
std::size_t BlockLength(std::span<const std::uint8_t> data) {
  std::array<bool, 256> seen{};
  std::int32_t distinct = 0;
  std::size_t n = 0;
  for (; n < data.size() && n < BlockInput; ++n) {
    if (!seen[data[n]]) {
      if (distinct == MaxLiterals) break;
      seen[data[n]] = true;
      ++distinct;
    }
  }
  return n;
}

// The most frequent pair; false when none occurs MinPairCount times.
bool BestPair(const TBytes& codes, std::uint8_t& left, std::uint8_t& right) {
  std::vector<std::int32_t> count(65536, 0);
  std::int32_t best = MinPairCount - 1;
  for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
    const std::size_t pair = static_cast<std::size_t>(codes[i]) << 8 | codes[i + 1];
    if (++count[pair] > best) {
      best = count[pair];
      left = codes[i];
      right = codes[i + 1];
    }
  }
  return best >= MinPairCount;
}

void ReplacePair(TBytes& codes, std::uint8_t left, std::uint8_t right, std::uint8_t code) {
  std::size_t w = 0;
  for (std::size_t r = 0; r < codes.size(); ++r) {
    if (r + 1 < codes.size() && codes[r] == left && codes[r + 1] == right) {
      codes[w++] = code;
      ++r;
    } else {
      codes[w++] = codes[r];
    }
  }
  codes.resize(w);
}

// Codes that are literals and appear nowhere: free for new pairs.
std::vector<std::uint8_t> FreeCodes(const TBytes& codes) {
  std::array<bool, 256> used{};
  for (std::uint8_t c : codes) used[c] = true;
  std::vector<std::uint8_t> free;
  for (std::size_t c = 256; c-- > 0;)
    if (!used[c]) free.push_back(static_cast<std::uint8_t>(c));
  return free;  // popped from the back: lowest first
}

// The table in runs: skips of literals (up to 128, each followed by one
// defined code) and runs of up to 128 defined codes.
void PutPairTable(TBytes& out, const TBlockTable& t) {
  std::size_t c = 0;
  auto putCode = [&](std::size_t code) {
    out.push_back(t.Left[code]);
    if (t.Left[code] != code) out.push_back(t.Right[code]);
  };
  while (c < 256) {
    if (t.Left[c] == c) {
      std::size_t run = 0;
      while (c + run < 256 && run < 128 && t.Left[c + run] == c + run) ++run;
      out.push_back(static_cast<std::uint8_t>(run + 127));
      c += run;
      if (c == 256) return;
      putCode(c++);
    } else {
      std::size_t run = 0;
      while (c + run < 256 && run < 128 && t.Left[c + run] != c + run) ++run;
      out.push_back(static_cast<std::uint8_t>(run - 1));
      for (std::size_t i = 0; i < run; ++i) putCode(c++);
    }
  }
}

void PutBlock(TBytes& out, std::span<const std::uint8_t> input) {
  TBlockTable table;
  for (std::size_t c = 0; c < 256; ++c) table.Left[c] = static_cast<std::uint8_t>(c), table.Right[c] = 0;
  TBytes codes(input.begin(), input.end());
  std::vector<std::uint8_t> free = FreeCodes(codes);
  std::uint8_t left = 0, right = 0;
  while (!free.empty() && BestPair(codes, left, right)) {
    const std::uint8_t code = free.back();
    free.pop_back();
    table.Left[code] = left;
    table.Right[code] = right;
    ReplacePair(codes, left, right, code);
  }
  PutPairTable(out, table);
  PutU32(out, static_cast<std::uint32_t>(codes.size()));
  out.insert(out.end(), codes.begin(), codes.end());
}

}  // namespace

TBytes QDACompress(std::span<const std::uint8_t> data) {
  TBytes out;
  std::size_t at = 0;
  while (at < data.size()) {
    const std::size_t n = BlockLength(data.subspan(at));
    PutBlock(out, data.subspan(at, n));
    at += n;
  }
  // The stack of the reader holds 256 codes; prove this stream stays within it.
  if (QDAExpand(out, static_cast<std::uint32_t>(data.size())) != TBytes(data.begin(), data.end()))
    throw EQDAError("pair encoder made a stream that does not expand back");
  return out;
}

TBytes QDABuildArchive(const std::vector<TQDASource>& entries, bool packed) {
  TBytes out(QDAHeaderSize + entries.size() * QDARecordSize, 0);
  PutU32At(out, 0, packed ? 1 : 0);
  out[4] = 'Q', out[5] = 'D', out[6] = 'A', out[7] = '0';
  PutU32At(out, 8, static_cast<std::uint32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TQDASource& e = entries[i];
    if (e.ID.empty() || e.ID.size() >= QDAIDSize || e.ID.find('\0') != std::string::npos)
      throw EQDAError("entry ID '" + e.ID + "' must be 1 to 255 bytes without NUL");
    if (e.Data.size() > QDAMaxEntrySize) throw EQDAError("entry '" + e.ID + "' is too large");
    const std::size_t rec = QDAHeaderSize + i * QDARecordSize;
    const TBytes stored = packed ? QDACompress(e.Data) : e.Data;
    PutU32At(out, rec, static_cast<std::uint32_t>(out.size()));
    PutU32At(out, rec + 4, static_cast<std::uint32_t>(packed ? stored.size() : 0));
    PutU32At(out, rec + 8, static_cast<std::uint32_t>(e.Data.size()));
    std::copy(e.ID.begin(), e.ID.end(), out.begin() + static_cast<std::ptrdiff_t>(rec + 12));
    out.insert(out.end(), stored.begin(), stored.end());
  }
  return out;
}

}  // namespace tabi
