// Our ini reader and writer: keeps every line it does not change, in order.
#include "content/ini_file.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace tabi {
namespace {

// Without copying: a settings file is read with dozens of lookups a key.
std::string_view Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The first c in text[from, to), or to.
std::size_t EndOf(std::span<const std::uint8_t> text, std::size_t from, std::size_t to, std::uint8_t c) {
  const void* found = std::memchr(text.data() + from, c, to - from);
  return found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - text.data()) : to;
}

// Equal lengths are checked first, which also keeps b[i] in range. Folding by hand makes the match
// independent of the locale.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

// The whole text must be a sign and digits, so "", "-", "12a" and " 5" all give nothing.
std::optional<std::int32_t> ParseIniInteger(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so a long run of digits cannot overflow the 64-bit value. The limit
    // is 2147483648, one past the maximum, because "-2147483648" needs that magnitude; without the
    // minus it is refused below.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

TIniFile TIniFile::Parse(std::span<const std::uint8_t> text) {
  TIniFile ini;
  // Room for every line and the keys the game may add, grown once.
  std::size_t lines = 0;
  for (std::size_t lf = 0; (lf = EndOf(text, lf, text.size(), '\n')) < text.size(); ++lf) ++lines;
  ini.lines_.reserve(lines + 64);
  std::size_t at = 0;
  std::size_t nextLf = 0;  // the first LF at or after at, or the size (found once per LF)
  while (at < text.size()) {
    // A line ends at LF, CR LF or a lone CR, so no value holds a line break.
    if (at == 0 || nextLf < at) nextLf = EndOf(text, at, text.size(), '\n');
    const std::size_t end = EndOf(text, at, nextLf, '\r');
    TLine& line = ini.lines_.emplace_back();  // filled in place
    line.Text.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end));
    at = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++at;
    const std::string_view whole = line.Text;
    const std::string_view trimmed = Trim(whole);
    const std::size_t close = trimmed.find(']');
    const std::size_t equals = whole.find('=');
    if (!trimmed.empty() && trimmed[0] == '[' && close != std::string_view::npos) {
      line.Kind = TLineKind::Section;
      line.Name = Trim(trimmed.substr(1, close - 1));
    } else if (equals != std::string_view::npos && !trimmed.empty() && trimmed[0] != ';') {
      line.Kind = TLineKind::Key;
      line.Name = Trim(whole.substr(0, equals));
      line.Value = Trim(whole.substr(equals + 1));
    }
  }
  return ini;
}

TIniFile TIniFile::LoadStrict(const std::string& path) {
  const auto bytes = ReadFileIfPresent(path, MaxSettingsFileSize);
  return bytes ? Parse(*bytes) : TIniFile{};
}

// A caller that writes the ini back needs LoadStrict, since saving the empty one returned here
// would drop the lines that could not be read.
TIniFile TIniFile::Load(const std::string& path) {
  try {
    return LoadStrict(path);
  } catch (const EInOutError&) {
    return TIniFile{};
  }
}

TBytes TIniFile::Serialize() const {
  TBytes out;
  for (const TLine& line : lines_) {
    out.insert(out.end(), line.Text.begin(), line.Text.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

std::int64_t TIniFile::FindSection(const std::string& section) const {
  if (cached_ && SameName(cachedSection_, section)) return cachedHeader_;
  std::int64_t found = -1;
  for (std::size_t i = 0; found < 0 && i < lines_.size(); ++i)
    if (lines_[i].Kind == TLineKind::Section && SameName(lines_[i].Name, section)) found = static_cast<std::int64_t>(i);
  cached_ = true;
  cachedSection_ = section;
  cachedHeader_ = found;
  return found;
}

// Stops at the next header whatever its name, so keys under a repeated section are not found.
std::int64_t TIniFile::FindKey(std::int64_t header, const std::string& key) const {
  for (auto i = static_cast<std::size_t>(header) + 1; i < lines_.size(); ++i) {
    if (lines_[i].Kind == TLineKind::Section) break;
    if (lines_[i].Kind == TLineKind::Key && SameName(lines_[i].Name, key)) return static_cast<std::int64_t>(i);
  }
  return -1;
}

std::optional<std::string> TIniFile::Find(const std::string& section, const std::string& key) const {
  const std::int64_t header = FindSection(section);
  if (header < 0) return std::nullopt;
  const std::int64_t line = FindKey(header, key);
  if (line < 0) return std::nullopt;
  return lines_[static_cast<std::size_t>(line)].Value;
}

// A key with nothing after "=" exists, so it gives "" and not def.
std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  return Find(section, key).value_or(def);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const {
  const auto text = Find(section, key);
  if (!text) return def;
  return ParseIniInteger(*text).value_or(def);
}

// Words such as "true" are not numbers and give def.
bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& rawValue) {
  // A line break inside a value would split the line and lose the rest.
  std::string value = rawValue;
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  TLine line{TLineKind::Key, key + "=" + value, key, std::string(Trim(value))};
  std::int64_t header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && !Trim(lines_.back().Text).empty()) lines_.push_back(TLine{});
    lines_.push_back(TLine{TLineKind::Section, "[" + section + "]", section, ""});
    // The section's only header: the next key written to it finds it at once.
    cachedHeader_ = static_cast<std::int64_t>(lines_.size()) - 1;
    lines_.push_back(std::move(line));
    return;
  }
  const std::int64_t existing = FindKey(header, key);
  if (existing >= 0) {
    line.Name = lines_[static_cast<std::size_t>(existing)].Name;
    line.Text = line.Name + "=" + value;
    lines_[static_cast<std::size_t>(existing)] = std::move(line);
    return;
  }
  // After the last key of the section, so blank lines before the next stay.
  auto insertAt = static_cast<std::size_t>(header) + 1;
  for (auto i = insertAt; i < lines_.size() && lines_[i].Kind != TLineKind::Section; ++i)
    if (lines_[i].Kind == TLineKind::Key) insertAt = i + 1;
  // Below the header, so the cached header (this section's) stays where it is.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace tabi
