// Editing one stage's comment in a theme's comments file.
#include "content/comments_file.h"

#include <array>
#include <span>

#include "content/catalogue.h"
#include "content/theme.h"

namespace tabi {
namespace {

std::vector<std::string> SplitLines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t end = file.find('\n', at);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The stage number of a header line "[CommentN]...", or 0.
std::int64_t HeaderNumber(const std::string& line) {
  static const std::string Start = "[Comment";
  if (line.compare(0, Start.size(), Start) != 0) return 0;
  std::int64_t n = 0;
  std::size_t i = Start.size();
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && n < 1000000; ++i) n = 10 * n + (line[i] - '0');
  return i < line.size() && line[i] == ']' ? n : 0;
}

// A line and its end as the readers take it back: they drop one CR before
// the LF, so a line that itself ends in a CR (an odd file's) keeps it only
// with one more.
void AppendLine(std::string& text, const std::string& line, const std::string& eol) {
  text += line;
  text += !line.empty() && line.back() == '\r' ? "\r\n" : eol;
}

}  // namespace

std::vector<std::string> StageCommentLines(const std::string& file, std::int32_t stage) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  TStageComments comments = ParseStageComments(bytes, stage);
  return std::vector<std::string>(comments.begin() + 1, comments.end());
}

bool LooksLikeCommentHeader(const std::string& line) { return line.compare(0, 8, "[Comment") == 0; }

std::string WithStageComment(const std::string& file, std::int32_t stage, const std::vector<std::string>& lines) {
  const std::string eol = file.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::array<std::vector<std::string>, StageCount> comments;
  for (std::int32_t s = 0; s < StageCount; ++s) {
    // A line of an odd file that starts like a header would, written again, be
    // found first by the reader looking for that stage's comment: it goes.
    for (std::string& line : StageCommentLines(file, s))
      if (!LooksLikeCommentHeader(line)) comments[s].push_back(std::move(line));
  }
  comments[stage] = lines;
  std::int32_t last = -1;
  for (std::int32_t s = 0; s < StageCount; ++s)
    if (!comments[s].empty()) last = s;
  // What stands before the first header (a remark on the file) stays.
  std::string text;
  for (const std::string& line : SplitLines(file)) {
    if (HeaderNumber(line) != 0) break;
    AppendLine(text, line, eol);
  }
  // Every header up to the last comment, in order: the reader ends a comment
  // only at the next stage's header (or after five lines).
  for (std::int32_t s = 0; s <= last; ++s) {
    text += "[Comment" + std::to_string(s + 1) + "]" + eol;
    for (const std::string& line : comments[s]) AppendLine(text, line, eol);
  }
  return text;
}

std::string CommentLinesProblem(const std::vector<std::string>& lines) {
  if (lines.size() > MaxCommentLines) return "a comment has at most " + std::to_string(MaxCommentLines) + " lines";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string which = "line " + std::to_string(i + 1);
    if (line.size() > MaxCommentLineBytes)
      return which + " is " + std::to_string(line.size()) + " bytes long; the pause shows " +
             std::to_string(MaxCommentLineBytes) + " (a Japanese character takes two)";
    if (!line.empty() && line[0] == '#') return which + " starts with #, which the game skips";
    if (LooksLikeCommentHeader(line)) return which + " starts like a stage's header";
  }
  return "";
}

}  // namespace tabi
