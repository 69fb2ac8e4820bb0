// The game's paths handed to the file calls: on Linux the bytes unchanged,
// whatever their encoding.
#include <gtest/gtest.h>

#include "core/file_path.h"

namespace tabi {
namespace {

TEST(FilePath, LinuxPathsKeepTheirBytes) {
  for (const std::string path : {"/tmp/a b/c.bt2", "stage/\xff\xfe.bt2", "ゲーム/Straße/x", ""}) {
    EXPECT_EQ(FilePath(path).native(), path);
    EXPECT_EQ(PathString(FilePath(path)), path);
  }
}

}  // namespace
}  // namespace tabi
