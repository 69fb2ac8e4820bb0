// Editing a theme's comments file: the lines of one stage's comment replaced
// in the Shift_JIS text, the other stages' comments kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabi {

// Most lines of a stage's comment the game shows, and the bytes of a line
// that fit the pause's window.
constexpr std::size_t MaxCommentLines = 5;
constexpr std::size_t MaxCommentLineBytes = 40;

// The comment lines of stage (0-based), as the game reads them.
std::vector<std::string> StageCommentLines(const std::string& file, std::int32_t stage);

// A line that starts like a stage's header ("[Comment"): never a comment line
// the editor writes.
bool LooksLikeCommentHeader(const std::string& line);

// The file with stage's comment replaced by lines, written again in the
// form the game reads back the same: what stands before the first header,
// then a header for every stage up to the last one with a comment, each
// followed by its lines (less any that starts like a header, which only an
// odd file has). Lines end as the file's do (CR LF when it has them).
std::string WithStageComment(const std::string& file, std::int32_t stage, const std::vector<std::string>& lines);

// What keeps lines from being a comment the game reads back the same ("" when
// nothing): too many lines, a line too long or one the reader would take for
// a header or a remark.
std::string CommentLinesProblem(const std::vector<std::string>& lines);

}  // namespace tabi
