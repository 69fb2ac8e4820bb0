// Small fixtures for the content tests: scratch directories and hand-made
// archive and stage set images.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "content/theme.h"

namespace tabi::testing {

// A fresh directory under the system's temporary directory, removed at the
// end; Path() ends with "/" like a game directory.
class TTempDir {
 public:
  TTempDir() {
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("tabi-" + std::string(info ? info->name() : "test") + "-" + std::to_string(serial++) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "stage");
  }
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Path() const { return root_.string() + "/"; }

 private:
  std::filesystem::path root_;
};

inline void PutLE(TBytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct TFixtureEntry {
  std::string ID;
  std::uint32_t Offset;  // 0 = right after the directory, in order
  std::uint32_t PackedSize;
  std::uint32_t Size;
  TBytes Data;  // what is stored at the offset
};

// An archive image with the entries' data laid out after the directory.
inline TBytes MakeArchive(std::uint32_t packing, const std::vector<TFixtureEntry>& entries) {
  TBytes b;
  PutLE(b, packing);
  b.insert(b.end(), {'Q', 'D', 'A', '0'});
  PutLE(b, static_cast<std::uint32_t>(entries.size()));
  b.resize(256, 0);
  std::uint32_t dataAt = 256 + 268 * static_cast<std::uint32_t>(entries.size());
  TBytes data;
  for (const TFixtureEntry& e : entries) {
    PutLE(b, e.Offset ? e.Offset : dataAt + static_cast<std::uint32_t>(data.size()));
    PutLE(b, e.PackedSize);
    PutLE(b, e.Size);
    TBytes id(256, 0);
    std::copy(e.ID.begin(), e.ID.end(), id.begin());
    b.insert(b.end(), id.begin(), id.end());
    data.insert(data.end(), e.Data.begin(), e.Data.end());
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A stage set image: every cell empty, the header as given.
inline TTheme MakeTheme(const std::string& magic, std::int32_t version, const std::string& title) {
  TTheme t;
  SetFieldText(t.Magic, magic);
  t.Version = version;
  SetFieldText(t.Author, "Tester");
  SetFieldText(t.Title, title);
  t.LastStage = 15;
  for (auto* layer : {&t.Kinds}) {
    for (auto& stage : *layer)
      for (auto& column : stage) column.fill(-1);
  }
  return t;
}

inline void WriteFile(const std::string& path, const TBytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFileAtomic(path, bytes);
}

}  // namespace tabi::testing
