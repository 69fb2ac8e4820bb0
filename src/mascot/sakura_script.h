// Texts put into a SAKURA Script: made safe, escaped, the theme title turned
// into the characters the bitmap font shows, and the placeholders replaced.
#pragma once

#include <string>

#include "content/catalogue.h"

namespace tabi {

// Text without control bytes (0x00..0x1F, 0x7F), so that no inserted text
// can add a line to the request. Double-byte Shift_JIS characters stay whole;
// a lead byte without its second byte is dropped too, so that it cannot join
// the script text that follows into one character.
std::string RemoveControlBytes(const std::string& sjisText);

// Every "\" doubled, then every "%" as "\%" (whole characters only: the
// second byte of a double-byte character is never touched).
std::string EscapeScriptText(const std::string& sjisText);

// The codes the bitmap font draws as other pictures, as the Shift_JIS text
// that looks the same: "@" "!", "^" ".", "_" "←", "&" "_", "`" "→", "{" " ",
// "}" "◆", "~" "■" (an "&" ends as "_").
std::string ConvertThemeTitle(const std::string& sjisTitle);

// "$theme": the title made safe, converted and escaped.
std::string ThemeText(const std::string& sjisTitle);

// "$explain": every line (the blank first one too) made safe and escaped,
// each followed by "\n"; empty when the stage has no comment lines.
std::string ExplainText(const TStageComments& comments);

// "$explain", then "$theme", then "$stage" replaced, every occurrence, so a
// "$theme" inside the inserted comment is replaced as well.
std::string ReplacePlaceholders(const std::string& script, const std::string& explain, const std::string& theme,
                                const std::string& stage);

}  // namespace tabi
