// Fuzz target: the stage comments reader, and the editor's rewrite of one
// stage's comment, which must read back as written and keep the others
// (less lines that start like a header, which it drops).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "content/catalogue.h"
#include "content/comments_file.h"
#include "content/theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::int32_t stage = data[0] % 17;
  const tabi::TStageComments lines = tabi::ParseStageComments(std::span<const std::uint8_t>(data + 1, size - 1), stage);
  if (lines.empty() || lines.size() > 6 || lines[0] != " ") __builtin_trap();

  // The editor gives one stage the comment another one has, when the game would read it back the same.
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::int32_t edited = data[0] % tabi::StageCount, from = (data[0] / 16) % tabi::StageCount;
  std::vector<std::string> comment = tabi::StageCommentLines(file, from);
  while (!comment.empty() && comment.back().empty()) comment.pop_back();
  if (!tabi::CommentLinesProblem(comment).empty()) return 0;
  const std::string rewritten = tabi::WithStageComment(file, edited, comment);
  if (tabi::StageCommentLines(rewritten, edited) != comment) __builtin_trap();
  for (std::int32_t s = 0; s < tabi::StageCount; ++s) {
    if (s == edited) continue;
    std::vector<std::string> before, after = tabi::StageCommentLines(rewritten, s);
    for (const std::string& line : tabi::StageCommentLines(file, s))
      if (!tabi::LooksLikeCommentHeader(line)) before.push_back(line);
    if (before != after) __builtin_trap();
  }
  return 0;
}
