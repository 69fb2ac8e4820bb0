// Safe, escaped texts for SAKURA Script and the placeholders they replace.
#include "mascot/sakura_script.h"

#include <string_view>

#include "core/sjis.h"

namespace tabi {

namespace {

// Prepares Shift_JIS titles and comments for insertion into a script. The text is walked by whole
// characters, because the second byte of a pair can have the same value as a backslash or a title
// code and must not be treated as one. Control bytes go first, title codes are converted next, and
// escaping comes last; ReplacePlaceholders then puts the finished texts into the script.
bool IsTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Calls each(character) for every character: a lead byte with its second
// byte, or one byte (a lone lead byte included).
template <typename TEach>
void ForEachCharacter(const std::string& text, TEach each) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    const bool pair =
        IsShiftJisLeadByte(b) && i + 1 < text.size() && IsTrailByte(static_cast<std::uint8_t>(text[i + 1]));
    const std::size_t width = pair ? 2 : 1;
    each(std::string_view(text).substr(i, width));
    i += width;
  }
}

std::string ReplaceAll(const std::string& text, std::string_view from, const std::string& to) {
  std::string out;
  std::size_t start = 0;
  // The search resumes after the match in the source text, so inserted text is not searched again
  // within this call. The searched string must not be empty, or the position would never advance.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    start = at + from.size();
  }
  out.append(text, start);
  return out;
}

// The title codes and the Shift_JIS text drawn for them.
std::string_view TitleCharacter(char c) {
  switch (c) {
    case '@': return "!";
    case '^': return ".";
    case '_': return "\x81\xA9";  // ←
    case '&': return "_";
    case '`': return "\x81\xA8";  // →
    case '{': return " ";
    case '}': return "\x81\x9F";  // ◆
    case '~': return "\x81\xA1";  // ■
    default: return {};
  }
}

}  // namespace

std::string RemoveControlBytes(const std::string& sjisText) {
  std::string out;
  ForEachCharacter(sjisText, [&](std::string_view ch) {
    const auto b = static_cast<std::uint8_t>(ch[0]);
    // A lead byte without a valid second byte is dropped too; kept, it could pair with whatever
    // byte is later placed after it.
    if (ch.size() == 1 && (b < 0x20 || b == 0x7F || IsShiftJisLeadByte(b))) return;
    out += ch;
  });
  return out;
}

std::string EscapeScriptText(const std::string& sjisText) {
  std::string out;
  ForEachCharacter(sjisText, [&](std::string_view ch) {
    if (ch == "\\")
      out += "\\\\";
    else if (ch == "%")
      out += "\\%";
    else
      out += ch;
  });
  return out;
}

std::string ConvertThemeTitle(const std::string& sjisTitle) {
  std::string out;
  ForEachCharacter(sjisTitle, [&](std::string_view ch) {
    // Only single bytes are looked up, and a byte without a title code passes through unchanged.
    const std::string_view shown = ch.size() == 1 ? TitleCharacter(ch[0]) : std::string_view{};
    out += shown.empty() ? ch : shown;
  });
  return out;
}

std::string ThemeText(const std::string& sjisTitle) {
  return EscapeScriptText(ConvertThemeTitle(RemoveControlBytes(sjisTitle)));
}

std::string ExplainText(const TStageComments& comments) {
  if (comments.size() <= 1) return {};
  std::string out;
  // The line break tag is added after escaping, or its backslash would be doubled and shown as
  // text. A line "50%" becomes "50\%\n".
  for (const std::string& line : comments) out += EscapeScriptText(RemoveControlBytes(line)) + "\\n";
  return out;
}

std::string ReplacePlaceholders(const std::string& script, const std::string& explain, const std::string& theme,
                                const std::string& stage) {
  std::string out = ReplaceAll(script, "$explain", explain);
  out = ReplaceAll(out, "$theme", theme);
  return ReplaceAll(out, "$stage", stage);
}

}  // namespace tabi
