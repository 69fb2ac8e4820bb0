// The stage editor's text fields, typed through the platform's text input
// (an input method's results come as text too) and stored in Shift_JIS.
#include "frontend/editor_text.h"

#include <cstdio>

#include "content/comments_file.h"
#include "core/sjis.h"
#include "platform/keys.h"
#include "platform/text_encoding.h"
#include "render/primitives.h"

namespace tabi {
namespace {

// Gives at least one part, and keeps empty ones: "" gives one empty part and "a\n" gives "a" and
// "". The field's drawing needs that last empty part to show the caret on a new line.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == sep)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The length in bytes of the UTF-8 character that starts with b.
std::size_t Utf8Length(unsigned char b) { return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }

// Takes exactly one whole, non-empty character. The mask strips the length bits from the first
// byte, and each later byte adds six bits: E3 81 82 gives 3, then C1, then 3042 (hex).
std::uint32_t CodePoint(const std::string& c) {
  const auto b0 = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return b0;
  std::uint32_t v = b0 & (0x7F >> c.size());
  for (std::size_t i = 1; i < c.size(); ++i) v = (v << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
  return v;
}

// Drops the typed text. Serves both Escape, where nothing was stored, and Return after a
// successful commit.
void CloseField(TEditorState& e) {
  e.Field = TEditorField::None;
  e.FieldText.clear();
}

const char* FieldName(TEditorField field) {
  switch (field) {
    case TEditorField::Title: return "title";
    case TEditorField::Author: return "author";
    default: return "comment";
  }
}

// Stores the field's text in the theme; false (the field stays open) with a message.
bool CommitField(TEditorState& e) {
  std::string error;
  if (e.Field == TEditorField::Comment) {
    std::vector<std::string> lines;
    // Lines are converted one at a time, so the character number in an error counts within its
    // line.
    for (const std::string& line : SplitAt(e.FieldText, '\n')) {
      std::string sjis;
      if (!TextToShiftJis(line, "the comment", sjis, error)) return e.Message = error, false;
      lines.push_back(sjis);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    error = CommentLinesProblem(lines);
    if (!error.empty()) return e.Message = "the comment: " + error, false;
    // Yields the whole comments file with this stage's comment replaced, as the model keeps the
    // file as one string.
    const std::string file = WithStageComment(e.Model.Comments(), e.Model.Stage, lines);
    // Leaving the text as it was must not add an undo step or mark the theme as changed.
    if (file != e.Model.Comments()) e.Model.SetComments(file);
    return true;
  }
  std::string sjis;
  const std::string what = std::string("the ") + FieldName(e.Field);
  if (!TextToShiftJis(e.FieldText, what, sjis, error)) return e.Message = error, false;
  const bool title = e.Field == TEditorField::Title;
  const std::string old = FieldText(title ? std::span<const std::uint8_t>(e.Model.Theme().Title)
                                          : std::span<const std::uint8_t>(e.Model.Theme().Author));
  if (sjis == old) return true;
  // The model checks the 17-byte limit, so a text that converts well can still be refused here.
  if (!(title ? e.Model.SetTitle(sjis, error) : e.Model.SetAuthor(sjis, error))) return e.Message = error, false;
  return true;
}

}  // namespace

// Converts and then converts back; a difference means something was lost. Only then does it go
// through the characters one by one to name the first that fails. sjis is overwritten even when
// the result is false.
bool TextToShiftJis(const std::string& utf8, const std::string& what, std::string& sjis, std::string& error) {
  sjis = platform::Utf8ToShiftJis(utf8);
  if (platform::ShiftJisToUtf8(sjis) == utf8) return true;
  // at is a byte offset, while n counts characters from 1 for the message.
  std::size_t at = 0, n = 1;
  for (; at < utf8.size(); ++n) {
    const std::string c = utf8.substr(at, Utf8Length(static_cast<unsigned char>(utf8[at])));
    if (platform::ShiftJisToUtf8(platform::Utf8ToShiftJis(c)) != c) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", CodePoint(c));
      error = "character " + std::to_string(n) + " of " + what + " (" + code + ") has no Shift_JIS form";
      return false;
    }
    at += c.size();
  }
  // Reached when each character survives alone but the text as a whole does not.
  error = what + " cannot be written in Shift_JIS";
  return false;
}

// The field is edited as UTF-8 whatever the theme stores; CommitField converts it back.
void OpenEditorField(TEditorState& e, TEditorField field) {
  e.Field = field;
  const TTheme& t = e.Model.Theme();
  if (field == TEditorField::Title) e.FieldText = platform::ShiftJisToUtf8(FieldText(t.Title));
  if (field == TEditorField::Author) e.FieldText = platform::ShiftJisToUtf8(FieldText(t.Author));
  if (field == TEditorField::Comment) {
    // The lines are appended below, so text left from before has to go first.
    e.FieldText.clear();
    for (const std::string& line : StageCommentLines(e.Model.Comments(), e.Model.Stage))
      e.FieldText += (e.FieldText.empty() ? "" : "\n") + platform::ShiftJisToUtf8(line);
  }
  // Otherwise an earlier message would appear under the newly opened field.
  e.Message.clear();
}

void HandleEditorFieldKey(TEditorState& e, const TEditorKey& k) {
  if (k.Key == 0) {
    // Control characters are dropped and a tab becomes a space. The cast to unsigned lets the
    // bytes of multibyte characters, 0x80 and up, pass.
    for (char c : k.Text)
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') e.FieldText += c == '\t' ? ' ' : c;
    return;
  }
  if (!k.Down) return;
  const bool comment = e.Field == TEditorField::Comment;
  switch (k.Key) {
    case vk::Back:
      // A whole character goes, however many bytes it took.
      while (!e.FieldText.empty() && (static_cast<unsigned char>(e.FieldText.back()) & 0xC0) == 0x80)
        e.FieldText.pop_back();
      // The loop took only the continuation bytes; this takes the first byte, or a plain ASCII
      // character. A newline goes the same way, joining two lines.
      if (!e.FieldText.empty()) e.FieldText.pop_back();
      break;
    case vk::Return:
      // Return starts a new line only while the comment has room for one. At MaxCommentLines, or
      // with Control held, it falls through to the commit, as it does for title and author.
      if (comment && !e.Control && SplitAt(e.FieldText, '\n').size() < MaxCommentLines) {
        e.FieldText += '\n';
        break;
      }
      // On failure the field stays open with its text, and e.Message tells why.
      if (CommitField(e)) CloseField(e);
      break;
    case vk::Escape: CloseField(e); break;
    default: break;
  }
}

void DrawEditorField(TScreen& screen, const TEditorState& e) {
  if (e.Field == TEditorField::None) return;
  auto& g = screen.Graphics;
  const bool comment = e.Field == TEditorField::Comment;
  std::vector<std::string> lines = comment ? SplitAt(e.FieldText, '\n') : std::vector<std::string>{e.FieldText};
  // The text lines plus the heading and the key hint, and one more for a message. A title without
  // a message makes 3 rows, so with foot 30 the window starts at row 22.
  const auto rows = static_cast<std::int32_t>(lines.size()) + 2 + (e.Message.empty() ? 0 : 1);
  const std::int32_t foot = EditorFootRow(screen), top = foot - 1 - 2 * rows - 1;
  DrawWindow(g, screen.Settings, 0, top, 27, foot);
  std::int32_t y = 8 * top + 5;
  const std::string stage = std::to_string(e.Model.Stage + 1);
  // Counted in Shift_JIS, the form that is stored: a kana of three UTF-8 bytes counts as two.
  const std::string bytes = std::to_string(platform::Utf8ToShiftJis(e.FieldText).size()) + "/17";
  const bool title = e.Field == TEditorField::Title;
  const std::string head = comment
                               ? EditorText(e, "ステージ" + stage + "のコメント:", "Comment of stage " + stage + ":")
                               : EditorText(e, std::string(title ? "題名" : "作者") + " (" + bytes + " バイト):",
                                            std::string(title ? "Title" : "Author") + " (" + bytes + " bytes):");
  DrawShadowedText(g, screen.Settings, head, 6, y);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    y += 14;
    const bool last = i + 1 == lines.size();
    // Typing only ever happens at the end of the text, so the caret belongs to the last line.
    const bool caret = last && (screen.Scene.AnimCounter / 8) % 2 == 0;
    DrawShadowedText(g, screen.Settings, platform::Utf8ToShiftJis(lines[i]) + (caret ? "_" : ""), 10, y);
  }
  y += 14;
  DrawShadowedText(g, screen.Settings,
                   comment ? EditorText(e, "Return: 改行  Ctrl+Return: 完了", "Return: line  Ctrl+Return: done")
                           : EditorText(e, "Return: 完了  Esc: やめる", "Return: done  Esc: cancel"),
                   6, y);
  // Cut rather than wrapped, as the window has just one row set aside for it.
  if (!e.Message.empty()) DrawShadowedText(g, screen.Settings, CutShiftJis(e.Message, 34), 6, y + 14);
}

}  // namespace tabi
