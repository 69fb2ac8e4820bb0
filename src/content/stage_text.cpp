// The text form of a stage set for authors: header fields and 16 pictures.
#include "content/stage_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>

#include "content/ini_file.h"
#include "content/stage_checks.h"

namespace tabi {
namespace {

// Converts a TTheme to editable text and parses such text back into the 27708-byte image. Writing
// goes through PutHeader, then PutStage for each stage; values that a field or a picture character
// cannot express follow as header-bytes and raw lines. TStageParser cuts the text into lines, and
// Parse hands each one by its first word to HeaderLine, StageRows or RawLine, which fill theme_
// and name current_ in their messages. Header fields must come before the first stage, and raw
// lines after the rows of their stage. The header-bytes patches go in last, over the finished
// image.
constexpr const char* LayerNames[3] = {"kind", "variant", "shape"};
// The position of a key is its index in seen_ and fieldLine_, in RequiredKeys and in the switch of
// HeaderLine, so a reordering has to change them all. Index 6, header-bytes, is the one key that
// may repeat.
constexpr std::array<const char*, 7> HeaderKeys = {"magic", "version",    "reserved",    "author",
                                                   "title", "last-stage", "header-bytes"};
// Fields a stage set cannot do without; author and reserved may be left out.
constexpr std::array<std::size_t, 4> RequiredKeys = {0, 1, 4, 5};

std::string Hex2(std::uint8_t b) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02x", b);
  return buf;
}

// Text as Unquote reads it: quotes, backslashes and bytes outside printable ASCII become \xNN, so
// a byte 0x82 is written as \x82. Bytes after the first NUL are not shown here; PutHeader brings
// them out as header-bytes.
std::string Quote(std::span<const std::uint8_t> field) {
  std::string out = "\"";
  for (std::uint8_t b : FieldText(field)) {
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      out += static_cast<char>(b);
    } else {
      out += "\\x" + Hex2(b);
    }
  }
  return out + "\"";
}

// Layers are numbered 0 kind, 1 variant, 2 shape, in the order of LayerNames and of the three
// pictures in a row.
std::int8_t LayerValue(const TStageCell& cell, int layer) {
  return layer == 0 ? cell.Kind : layer == 1 ? cell.Variant : cell.Shape;
}

// The picture character of a value, or '?' when it needs a raw line.
char CellChar(std::int8_t v, int layer) {
  // An empty cell is kind -1, because 0 is a real kind; in the other two layers the dot stands for
  // 0. StageRows must read the dot the same way.
  if (layer == 0 && v == -1) return '.';
  if (layer > 0 && v == 0) return '.';
  // Shape 4 gives '4' but shape 5 gives '?', while a variant of 5 is still a plain digit.
  const std::int8_t top = layer == 2 ? 4 : 9;
  if (v >= 0 && v <= top) return static_cast<char>('0' + v);
  return '?';
}

// The header the fields alone would give: padding zero, text cut at NUL.
TBytes FieldHeader(const TTheme& t) {
  // A fresh TTheme has zero padding, and SetFieldText fills the rest of a field with NUL, so
  // whatever differs from the real header is what the field lines cannot carry.
  TTheme plain;
  SetFieldText(plain.Magic, FieldText(t.Magic));
  plain.Version = t.Version;
  plain.Reserved = t.Reserved;
  SetFieldText(plain.Author, FieldText(t.Author));
  SetFieldText(plain.Title, FieldText(t.Title));
  plain.LastStage = t.LastStage;
  TBytes b = ThemeToBytes(plain);
  b.resize(StageHeaderSize);
  return b;
}

void PutHeader(std::ostringstream& out, const TTheme& t) {
  out << "magic " << Quote(t.Magic) << "\n";
  out << "version " << t.Version << "\n";
  out << "reserved " << t.Reserved << "\n";
  out << "author " << Quote(t.Author) << "\n";
  out << "title " << Quote(t.Title) << "\n";
  out << "last-stage " << t.LastStage << "\n";
  const TBytes actual = ThemeToBytes(t);
  const TBytes plain = FieldHeader(t);
  // One line for each run of differing bytes. If the author field, which starts at offset 20,
  // holds "AB", a NUL and then 0x43, the two headers differ at offset 23 and the line is
  // "header-bytes 23 43".
  for (std::size_t i = 0; i < StageHeaderSize;) {
    if (actual[i] == plain[i]) {
      ++i;
      continue;
    }
    out << "header-bytes " << i << " ";
    // The inner loop moves i past the run. It takes at least one byte, since the test above has
    // just found a difference, so the outer loop always advances.
    for (; i < StageHeaderSize && actual[i] != plain[i]; ++i) out << Hex2(actual[i]);
    out << "\n";
  }
}

void PutStage(std::ostringstream& out, const TTheme& t, std::int32_t s, bool reverse) {
  out << "\nstage " << s + 1 << "\n";
  // Raw lines are held back until the picture is finished, because StageRows takes the 24 lines
  // after the stage line as rows and would stumble over a raw line among them.
  std::vector<std::string> raws;
  for (std::int32_t y = 0; y < GridSize; ++y) {
    for (int layer = 0; layer < 3; ++layer) {
      if (layer > 0) out << ' ';
      for (std::int32_t x = 0; x < GridSize; ++x) {
        // With reverse the cell comes from the turned stage, so the x and y of a raw line count in
        // the picture as drawn, both from 0.
        const std::int8_t v = LayerValue(StageCellAt(t, s, x, y, reverse), layer);
        const char c = CellChar(v, layer);
        out << c;
        if (c == '?')
          raws.push_back("raw " + std::string(LayerNames[layer]) + " " + std::to_string(x) + " " + std::to_string(y) +
                         " " + std::to_string(v));
      }
    }
    out << "\n";
  }
  for (const std::string& r : raws) out << r << "\n";
}

// Reads the text line by line, keeping the line number for messages.
class TStageParser {
 public:
  // The parser keeps views into text and a reference to warnings, so both must outlive it; a
  // temporary string would leave lines_ dangling.
  TStageParser(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings)
      : fileName_(fileName), warnings_(warnings) {
    // TTheme starts with all cells 0, which is a real kind, so the kinds need -1 here. Variants
    // and shapes are already right at 0.
    for (auto& stage : theme_.Kinds)
      for (auto& column : stage) column.fill(-1);  // stages left out are empty
    // Views into the text, one a line: a set is some 500 lines.
    const std::string_view all = text;
    for (std::size_t at = 0; at < all.size();) {
      // Without a final line break find gives npos, and the smaller value, the text size, ends the
      // last line.
      const std::size_t end = std::min(all.find('\n', at), all.size());
      std::string_view line = all.substr(at, end - at);
      // Editors leave spaces and tabs at line ends; they mean nothing here.
      const std::size_t last = line.find_last_not_of(" \t\r");
      line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
      // Blank lines are stored too, so that an index in lines_ plus one is the line number an
      // editor shows.
      lines_.push_back(line);
      at = end + 1;
    }
  }

  TBytes Parse();

 private:
  // Lines count from 0 inside the parser and from 1 in messages. Fail does not return, so callers
  // may use a value straight after testing it.
  [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
    throw EStageTextError(fileName_ + ":" + std::to_string(line + 1) + ": " + what);
  }
  void Warn(std::size_t line, const std::string& what) {
    warnings_.push_back(fileName_ + ":" + std::to_string(line + 1) + ": " + what);
  }
  // The next line that is neither blank nor a comment; false at the end.
  bool NextLine(std::string_view& line);
  void HeaderLine(const std::string& key, const std::string& rest);
  std::string Unquote(const std::string& rest, std::size_t width);
  std::int32_t Number(const std::string& rest);
  void StageRows(std::int32_t s);
  void RawLine(std::int32_t s, const std::string& rest);
  void WarnChecks();
  void FinishStage(std::int32_t s);
  void CheckHeader();

  std::string fileName_;
  std::vector<std::string>& warnings_;
  std::vector<std::string_view> lines_;
  // at_ is the next line to read and current_ the one last read, which messages name.
  std::size_t at_ = 0;
  std::size_t current_ = 0;
  TTheme theme_;
  // Offset and hex digits of each header-bytes line, kept until Parse has built the image.
  std::vector<std::pair<std::size_t, std::string>> headerBytes_;
  std::array<bool, 7> seen_{};
  std::array<std::size_t, 7> fieldLine_{};
  std::array<std::size_t, StageCount> stageLines_{};
  // Cells marked '?' in the current stage that still wait for a raw line, as [layer][column][row].
  std::array<std::array<std::array<bool, GridSize>, GridSize>, 3> unknown_{};
  std::size_t unknownCount_ = 0;  // cells of unknown_ set
  // The text line of each picture row, as [stage][row], so that later checks can point at the row
  // at fault.
  std::array<std::array<std::size_t, GridSize>, StageCount> rowLines_{};
};

bool TStageParser::NextLine(std::string_view& line) {
  while (at_ < lines_.size()) {
    current_ = at_;
    line = lines_[at_++];
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    return true;
  }
  current_ = lines_.size();
  return false;
}

std::int32_t TStageParser::Number(const std::string& rest) {
  const auto v = ParseIniInteger(rest);
  if (!v) Fail(current_, "'" + rest + "' is not a whole number");
  return *v;
}

std::string TStageParser::Unquote(const std::string& rest, std::size_t width) {
  if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') Fail(current_, "text must stand in double quotes");
  std::string out;
  // The loop runs between the outer quotes. A bare quote inside them is taken as text.
  for (std::size_t i = 1; i + 1 < rest.size(); ++i) {
    if (rest[i] != '\\') {
      out += rest[i];
      continue;
    }
    unsigned value = 0;
    if (i + 3 >= rest.size() || rest[i + 1] != 'x' || std::sscanf(rest.substr(i + 2, 2).c_str(), "%2x", &value) != 1)
      Fail(current_, "a backslash must start \\xNN with two hex digits");
    // FieldText stops at the first NUL, so a NUL in a text would hide what follows it. Such bytes
    // travel in header-bytes lines instead.
    if (value == 0) Fail(current_, "\\x00 cannot stand inside a text");
    out += static_cast<char>(value);
    // Together with the step of the loop this passes the four characters of \xNN.
    i += 3;
  }
  // The width counts bytes after unescaping, so \x82 counts as one. A text may fill the whole
  // field without a closing NUL.
  if (out.size() > width) Fail(current_, "text is longer than " + std::to_string(width) + " bytes");
  return out;
}

void TStageParser::HeaderLine(const std::string& key, const std::string& rest) {
  std::size_t k = 0;
  while (k < HeaderKeys.size() && key != HeaderKeys[k]) ++k;
  if (k == HeaderKeys.size()) Fail(current_, "unknown header field '" + key + "'");
  // PutHeader writes one header-bytes line for each run, so that key is exempt from the test for
  // repeats.
  if (seen_[k] && k != 6) Fail(current_, "header field '" + key + "' is given twice");
  seen_[k] = true;
  fieldLine_[k] = current_;
  switch (k) {
    // The widths 9 and 17 are those of the arrays in TTheme; SetFieldText would silently cut a
    // longer text, so Unquote refuses it first.
    case 0: SetFieldText(theme_.Magic, Unquote(rest, 9)); break;
    case 1: theme_.Version = Number(rest); break;
    case 2: theme_.Reserved = Number(rest); break;
    case 3: SetFieldText(theme_.Author, Unquote(rest, 17)); break;
    case 4: SetFieldText(theme_.Title, Unquote(rest, 17)); break;
    case 5: theme_.LastStage = Number(rest); break;
    default: {
      std::istringstream in(rest);
      std::size_t offset = 0;
      std::string hex;
      if (!(in >> offset >> hex) || hex.size() % 2 != 0 || offset + hex.size() / 2 > StageHeaderSize)
        Fail(current_, "header-bytes needs an offset and hex bytes within the 60-byte header");
      // Not applied yet: field lines may still follow, and ThemeToBytes would write them over the
      // patch.
      headerBytes_.emplace_back(offset, hex);
    }
  }
}

// Reads the 24 rows after a stage line. Rows come through NextLine, so blank lines and comments
// may stand between them.
void TStageParser::StageRows(std::int32_t s) {
  std::string_view line;
  for (std::int32_t y = 0; y < GridSize; ++y) {
    if (!NextLine(line))
      Fail(current_, "stage " + std::to_string(s + 1) + " ends after " + std::to_string(y) + " rows");
    rowLines_[static_cast<std::size_t>(s)][static_cast<std::size_t>(y)] = current_;
    const std::size_t first = line.find_first_not_of(' ');
    const std::string_view row = line.substr(first);
    // 24 + 1 + 24 + 1 + 24 makes 74 characters, with the separators at 24 and 49. Layer n
    // therefore starts at 25 * n, and the shape of column 0 stands at 50.
    if (row.size() != 74 || row[24] != ' ' || row[49] != ' ')
      Fail(current_, "row " + std::to_string(y) + " of stage " + std::to_string(s + 1) +
                         ": a row is 24 kind, 24 variant and 24 shape characters, the three separated by one space "
                         "(this one has " +
                         std::to_string(row.size()) + " characters)");
    for (int layer = 0; layer < 3; ++layer) {
      for (std::int32_t x = 0; x < GridSize; ++x) {
        const char c = row[static_cast<std::size_t>(layer * 25 + x)];
        // A '?' cell keeps this 0 until RawLine replaces it; FinishStage refuses the stage if that
        // never happens.
        std::int8_t v = 0;
        if (c == '?') {
          unknown_[layer][x][y] = true;
          ++unknownCount_;
        } else if (c == '.') {
          v = layer == 0 ? -1 : 0;
        } else if (c >= '0' && c <= (layer == 2 ? '4' : '9')) {
          v = static_cast<std::int8_t>(c - '0');
        } else {
          Fail(current_, std::string(LayerNames[layer]) + " picture, column " + std::to_string(x) + ": '" + c +
                             "' is not " +
                             (layer == 0   ? ". or 0-9"
                              : layer == 1 ? ". or 0-9"
                                           : ". or 0-4") +
                             " (? with a raw line for other values)");
        }
        TStageLayer& target = layer == 0 ? theme_.Kinds : layer == 1 ? theme_.Variants : theme_.Shapes;
        // The picture runs row by row, but the layers are indexed [stage][column][row], so x comes
        // before y.
        target[s][x][y] = v;
      }
    }
  }
}

void TStageParser::RawLine(std::int32_t s, const std::string& rest) {
  std::istringstream in(rest);
  std::string layerName;
  // The value is read as a 32-bit number because a stream would read an int8_t as a single
  // character, and so that values out of range can be refused.
  std::int32_t x = -1, y = -1, v = 0;
  if (!(in >> layerName >> x >> y >> v)) Fail(current_, "raw needs a layer, a column, a row and a value");
  int layer = 0;
  while (layer < 3 && layerName != LayerNames[layer]) ++layer;
  if (layer == 3) Fail(current_, "raw layer must be kind, variant or shape");
  if (x < 0 || x >= GridSize || y < 0 || y >= GridSize) Fail(current_, "raw cell lies outside the 24 x 24 grid");
  if (v < -128 || v > 127) Fail(current_, "raw value must lie in -128..127");
  // The mark is cleared once used, so a second raw line for the same cell fails here too. The
  // bounds test above must come first, as x and y index the array.
  if (!unknown_[layer][x][y]) Fail(current_, "raw cell is not marked '?' in the picture");
  unknown_[layer][x][y] = false;
  --unknownCount_;
  TStageLayer& target = layer == 0 ? theme_.Kinds : layer == 1 ? theme_.Variants : theme_.Shapes;
  target[s][x][y] = static_cast<std::int8_t>(v);
}

// Runs after the whole text is read. A warning about a cell names the line of its picture row, any
// other the line that opened the stage.
void TStageParser::WarnChecks() {
  for (const TStageWarning& w : CheckStages(theme_)) {
    const auto s = static_cast<std::size_t>(w.Stage);
    if (IsCellWarning(w)) {
      Warn(rowLines_[s][static_cast<std::size_t>(w.Y)], "column " + std::to_string(w.X) + ": " + w.Text);
    } else {
      Warn(stageLines_[s], "stage " + std::to_string(w.Stage + 1) + " " + w.Text);
    }
  }
}

// Parse calls this at the first stage line, or at the end of a text without stages, so a missing
// field is reported before a missing stage.
void TStageParser::CheckHeader() {
  for (const std::size_t k : RequiredKeys)
    if (!seen_[k])
      Fail(current_, std::string("header field '") + HeaderKeys[k] + "' is missing before the first stage");
}

// Raw lines may come until the next stage line, so a stage can be checked only then, or after the
// last line of the text. The message points at the picture row with the open '?'.
void TStageParser::FinishStage(std::int32_t s) {
  if (unknownCount_ == 0) return;  // the search below only finds the one to name
  for (int layer = 0; layer < 3; ++layer)
    for (std::int32_t x = 0; x < GridSize; ++x)
      for (std::int32_t y = 0; y < GridSize; ++y)
        if (unknown_[layer][x][y])
          Fail(rowLines_[static_cast<std::size_t>(s)][static_cast<std::size_t>(y)],
               "column " + std::to_string(x) + ": '?' in the " + LayerNames[layer] + " picture has no raw line");
}

TBytes TStageParser::Parse() {
  std::string_view line;
  std::int32_t stage = -1;
  while (NextLine(line)) {
    // The first word, and the rest after the spaces that follow it.
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    const std::size_t keyAt = std::min(line.find_first_not_of(Blanks), line.size());
    const std::size_t keyEnd = std::min(line.find_first_of(Blanks, keyAt), line.size());
    const std::string key(line.substr(keyAt, keyEnd - keyAt));
    const std::size_t restAt = line.find_first_not_of(' ', keyEnd);
    const std::string rest(restAt == std::string_view::npos ? std::string_view{} : line.substr(restAt));
    if (key == "stage") {
      if (stage < 0) CheckHeader();
      if (stage == StageCount - 1) Fail(current_, "a stage set holds at most 16 stages");
      // stage is the index of the last stage read, from 0, while the text counts from 1. At the
      // start it is -1 and 'stage 1' is expected; after that one it is 0 and 'stage 2' is
      // expected.
      if (Number(rest) != stage + 2) Fail(current_, "expected stage " + std::to_string(stage + 2));
      // Must run before the marks are reset below, or an open '?' of the previous stage would be
      // lost.
      if (stage >= 0) FinishStage(stage);
      ++stage;
      stageLines_[static_cast<std::size_t>(stage)] = current_;
      unknown_ = {};
      unknownCount_ = 0;
      StageRows(stage);
    } else if (key == "raw" && stage >= 0) {
      RawLine(stage, rest);
    } else if (stage < 0) {
      HeaderLine(key, rest);
    } else {
      Fail(current_, "'" + key + "' cannot stand after the first stage");
    }
  }
  if (stage < 0) {
    CheckHeader();
    Fail(current_, "no stage: a stage set needs at least 'stage 1' and its 24 rows");
  }
  // Stages after last-stage are never played and may be left out (empty).
  const std::int32_t given = stage + 1;
  // last-stage counts from 0: a value of 3 plays four stages, so a text with three is refused.
  // With all 16 given any value passes, and the message caps the number played at 16.
  if (given < StageCount && given <= theme_.LastStage)
    Fail(fieldLine_[5], "last-stage " + std::to_string(theme_.LastStage) + " plays " +
                            std::to_string(std::min(theme_.LastStage, StageCount - 1) + 1) +
                            " stages, this file gives " + std::to_string(given));
  // The last stage has no following stage line to close it. This comes before WarnChecks so that
  // the checks do not see the 0 that stands in for an open '?'.
  FinishStage(stage);
  WarnChecks();
  TBytes bytes = ThemeToBytes(theme_);
  // Patches overwrite what the fields wrote, in the order of the text. Offset 9 with "4142" puts
  // 0x41 at byte 9 and 0x42 at byte 10.
  for (const auto& [offset, hex] : headerBytes_)
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      unsigned v = 0;
      std::sscanf(hex.substr(2 * i, 2).c_str(), "%2x", &v);
      bytes[offset + i] = static_cast<std::uint8_t>(v);
    }
  // Read back from the image, because a header-bytes line may have changed the magic or the
  // version after their fields were set.
  TTheme check;
  ThemeFromBytes(bytes, check);
  if (!HasStageMagic(check)) Warn(fieldLine_[0], "the game loads only the magic \"MGS4STG\" or \"MGS4\"");
  if (!HasStageVersion(check)) Warn(fieldLine_[1], "the game loads only the versions 120, 121 and 122");
  return bytes;
}

}  // namespace

std::string StageSetToText(const TTheme& theme, bool reverse) {
  std::ostringstream out;
  out << "# Tabiwaru stage set (see docs/stage-format.md)\n";
  PutHeader(out, theme);
  out << "\n# each row: kind (. empty, 0-9), variant (. = 0), shape (. single, 1 top, 2 bottom, 3 left, 4 right)\n"
         "# kinds: 0-2 one hit, 3-4 two, 5 three, 6 four, 7 big bomb, 8 small bomb, 9 hard\n"
         "# (kind 9 with variant 0-4: 20 hits, need not be broken; 5-9: 1-5 hits)\n";
  // All 16 stages are written, those after last-stage too, so cells that are never played survive
  // the way through text.
  for (std::int32_t s = 0; s < StageCount; ++s) PutStage(out, theme, s, reverse);
  return out.str();
}

TBytes StageSetFromText(const std::string& text, const std::string& fileName, std::vector<std::string>& warnings) {
  // Faults throw before the first warning is added, so a refused text leaves warnings as they
  // were. Earlier entries in the list are kept.
  TStageParser parser(text, fileName, warnings);
  return parser.Parse();
}

}  // namespace tabi
