// The text form of a stage set for authors: header fields and 16 pictures.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/theme.h"

namespace tabi {

// A fault in a stage text; the message names the file, the line and the fault.
class EStageTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stage set (its first 27708 bytes, taken as stored) as text; reverse
// turns every stage upside down as the reverse stages read it. Parsing the
// text gives the same 27708 bytes back.
std::string StageSetToText(const TTheme& theme, bool reverse);

// The 27708-byte stage set a text describes. Throws EStageTextError; faults
// that the game survives (unpaired halves, a wrong magic or version) are added
// to warnings instead.
TBytes StageSetFromText(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings);

}  // namespace tabi
