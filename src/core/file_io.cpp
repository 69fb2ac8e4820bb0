// Whole-file reads and atomic whole-file writes for the content files.
#include "core/file_io.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tabi {
namespace {

// Reads a file into memory and writes one either through a temporary file renamed over the target
// or straight in place. The atomic path writes in chunks and tells a process-wide hook of its
// progress, so a test can step in between. Failures to open, read or write surface as EInOutError,
// while the existence check and the removal swallow theirs.
TWriteFaultHook& FaultHook() {
  static TWriteFaultHook hook;
  return hook;
}

void CallHook(TWriteStep step, std::size_t written) {
  if (FaultHook()) FaultHook()(step, written);
}

// Small chunks so that a fault hook can stop a write half-way.
constexpr std::size_t ChunkSize = 512;

// 1200 bytes go out as 512, 512 and 176, with the hook told 512, 1024 and 1200; empty data makes
// no chunk and no call.
void WriteChunked(std::ofstream& out, std::span<const std::uint8_t> data, const std::string& path) {
  std::size_t written = 0;
  while (written < data.size()) {
    const std::size_t n = std::min(ChunkSize, data.size() - written);
    out.write(reinterpret_cast<const char*>(data.data() + written), static_cast<std::streamsize>(n));
    // Flushed before the hook runs, so the bytes it is told of have left the stream's buffer.
    out.flush();
    if (!out) throw EInOutError("cannot write " + path);
    written += n;
    CallHook(TWriteStep::Chunk, written);
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

TBytes ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw EInOutError("cannot read " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EInOutError("cannot open " + path);
  TBytes bytes;
  char buf[4096];
  // The last, short read fails yet still delivers bytes: 5000 bytes arrive as 4096, then 904. An
  // empty file gives an empty result.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buf, buf + in.gcount());
    if (!in) break;
  }
  // Reaching the end sets only the eof and fail bits; bad means a real read error.
  if (in.bad()) throw EInOutError("cannot read " + path);
  return bytes;
}

void SetWriteFaultHook(TWriteFaultHook hook) { FaultHook() = std::move(hook); }

void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw EInOutError("cannot create " + temp);
    try {
      WriteChunked(out, data, temp);
    } catch (const EInOutError&) {
      // Closed first, since Windows may refuse to delete an open file.
      out.close();
      RemoveFileQuietly(temp);
      throw;
    }
    out.close();
    // Closing can itself fail, and must be checked before the old file is replaced.
    if (!out) {
      RemoveFileQuietly(temp);
      throw EInOutError("cannot write " + temp);
    }
  }
  CallHook(TWriteStep::BeforeRename, data.size());
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    RemoveFileQuietly(temp);
    throw EInOutError("cannot replace " + path + ": " + ec.message());
  }
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError("cannot create " + path);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Stream errors stick, so the one check after closing also covers the write.
  out.close();
  if (!out) throw EInOutError("cannot write " + path);
}

void RemoveFileQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace tabi
