// Our ini reader and writer: keeps every line it does not change, in order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tabi {

// Values are bytes (Shift_JIS kept as it is); sections and keys match with
// ASCII letters folded, the first match winning, as Windows ini files do.
class TIniFile {
 public:
  // Lines end in LF, CR LF or a lone CR; anything parses.
  static TIniFile Parse(std::span<const std::uint8_t> text);
  // The file at path; an empty ini when it is missing or cannot be read.
  static TIniFile Load(const std::string& path);
  // The same, but a file that is there and cannot be read (see
  // ReadFileIfPresent) throws EInOutError.
  static TIniFile LoadStrict(const std::string& path);

  // Every line with CR LF after it.
  TBytes Serialize() const;

  // The value with spaces and tabs trimmed, or nothing without the key.
  std::optional<std::string> Find(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // A decimal 32-bit integer; def when missing or not a number.
  std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
  // Any non-zero integer is true; def when missing or not a number.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // Replaces the key's line in place, or adds it after the section's last
  // key, or adds the section at the end.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  enum class TLineKind { Other, Section, Key };
  struct TLine {
    TLineKind Kind = TLineKind::Other;
    std::string Text;   // the line as read or written
    std::string Name;   // section or key name
    std::string Value;  // key value, trimmed
  };
  // Index of the section's header line, or -1.
  std::int64_t FindSection(const std::string& section) const;
  // Index of the key's line within the section starting at header, or -1.
  std::int64_t FindKey(std::int64_t header, const std::string& key) const;

  std::vector<TLine> lines_;
  // The section FindSection found last (the keys of a section are read and
  // written one after another); lines are added only below its header.
  mutable bool cached_ = false;
  mutable std::string cachedSection_;
  mutable std::int64_t cachedHeader_ = -1;
};

// A decimal 32-bit integer with an optional sign; nothing for anything else.
std::optional<std::int32_t> ParseIniInteger(const std::string& text);

}  // namespace tabi
