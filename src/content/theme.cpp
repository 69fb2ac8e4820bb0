// The stage set "blockstg.bss" of a theme archive and the one loaded Theme.
#include "content/theme.h"

#include <algorithm>
#include <cstring>

#include "content/qdarc.h"

namespace tabi {
namespace {

// Little-endian whatever the machine: 7A 00 00 00 gives 122. Each byte is widened to unsigned
// before shifting, so a top byte of 0x80 or more does not shift into the sign of an int. There is
// no bounds check; callers make sure of the size.
std::int32_t GetI32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutI32(TBytes& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// N comes from the field's own type, so changing an array's size in TTheme changes how many bytes
// are read at that offset.
template <std::size_t N>
void GetField(std::span<const std::uint8_t> b, std::size_t at, std::array<std::uint8_t, N>& field) {
  std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at), N, field.begin());
}

template <std::size_t N>
void PutField(TBytes& b, std::size_t at, const std::array<std::uint8_t, N>& field) {
  std::copy(field.begin(), field.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// A layer is stored as it lies in memory: stage, column, row, one byte each.
static_assert(sizeof(TStageLayer) == StageLayerSize);

// A raw copy is right only while the layer has no padding and one byte per cell, which the
// assertion above guards.
void GetLayer(std::span<const std::uint8_t> b, std::size_t at, TStageLayer& layer) {
  std::memcpy(layer.data(), b.data() + at, StageLayerSize);
}

void PutLayer(TBytes& b, std::size_t at, const TStageLayer& layer) {
  std::memcpy(b.data() + at, layer.data(), StageLayerSize);
}

// A layer as the bytes it is stored in: [stage][column][row], row fastest.
std::int8_t* LayerBytes(TStageLayer& layer) { return reinterpret_cast<std::int8_t*>(&layer); }

// What a stored byte of each layer loads as (kinds outside -1..9 are empty,
// variants outside 0..9 and shapes outside 0..4 are 0): a look-up a cell
// instead of tests, for the 27 648 cells of every set loaded.
struct TLoadTables {
  std::array<std::int8_t, 256> Kind{}, Variant{}, Shape{};
};

constexpr TLoadTables MakeLoadTables() {
  TLoadTables t;
  for (int i = 0; i < 256; ++i) {
    const int v = i < 128 ? i : i - 256;
    t.Kind[i] = static_cast<std::int8_t>(v < -1 || v > 9 ? -1 : v);
    t.Variant[i] = static_cast<std::int8_t>(v < 0 || v > 9 ? 0 : v);
    t.Shape[i] = static_cast<std::int8_t>(v < 0 || v > 4 ? 0 : v);
  }
  return t;
}

constexpr TLoadTables LoadTables = MakeLoadTables();

// True when the column's 24 shapes are all single (most columns of a stage).
bool AllSingle(const std::array<std::int8_t, GridSize>& column) {
  static_assert(GridSize % 8 == 0);
  for (std::size_t y = 0; y < GridSize; y += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, column.data() + y, 8);
    if (word != 0) return false;
  }
  return true;
}

// A half block whose partner cell is not the matching half becomes single.
void FixHalves(TTheme& t, std::int32_t s) {
  auto shapeAt = [&](std::int32_t x, std::int32_t y) -> std::int32_t {
    if (x < 0 || x >= GridSize || y < 0 || y >= GridSize) return -1;
    return t.Shapes[s][x][y];
  };
  for (std::int32_t x = 0; x < GridSize; ++x) {
    if (AllSingle(t.Shapes[s][x])) continue;
    for (std::int32_t y = 0; y < GridSize; ++y) {
      const std::int32_t shape = t.Shapes[s][x][y];
      const bool paired = shape == 0 || (shape == 1 && shapeAt(x, y + 1) == 2) ||
                          (shape == 2 && shapeAt(x, y - 1) == 1) || (shape == 3 && shapeAt(x + 1, y) == 4) ||
                          (shape == 4 && shapeAt(x - 1, y) == 3);
      if (!paired) t.Shapes[s][x][y] = 0;
    }
  }
}

// The dot is part of the result, and only ASCII letters are lowered: "Night.BT2" gives ".bt2".
std::string LowerExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = fileName.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext;
}

}  // namespace

// A field filled to its last byte has no terminator; the text then ends with the field.
std::string FieldText(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), 0);
  return std::string(field.begin(), end);
}

void SetFieldText(std::span<std::uint8_t> field, const std::string& text) {
  // Clearing first removes the tail of a longer old text, which would otherwise be saved with the
  // field.
  std::fill(field.begin(), field.end(), 0);
  std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

bool ThemeFromBytes(std::span<const std::uint8_t> b, TTheme& theme) {
  // This one check covers the fixed offsets below. On false the theme is untouched; bytes beyond
  // the stage set are ignored.
  if (b.size() < StageSetSize) return false;
  GetField(b, 0, theme.Magic);
  GetField(b, 9, theme.Padding1);
  theme.Version = GetI32(b, 12);
  theme.Reserved = GetI32(b, 16);
  GetField(b, 20, theme.Author);
  GetField(b, 37, theme.Title);
  GetField(b, 54, theme.Padding2);
  theme.LastStage = GetI32(b, 56);
  GetLayer(b, StageHeaderSize, theme.Kinds);
  GetLayer(b, StageHeaderSize + StageLayerSize, theme.Variants);
  GetLayer(b, StageHeaderSize + 2 * StageLayerSize, theme.Shapes);
  return true;
}

// The offsets mirror ThemeFromBytes and have to change together with it. Paddings and Reserved are
// written back too, so a loaded header keeps them.
TBytes ThemeToBytes(const TTheme& theme) {
  TBytes b(StageSetSize, 0);
  PutField(b, 0, theme.Magic);
  PutField(b, 9, theme.Padding1);
  PutI32(b, 12, theme.Version);
  PutI32(b, 16, theme.Reserved);
  PutField(b, 20, theme.Author);
  PutField(b, 37, theme.Title);
  PutField(b, 54, theme.Padding2);
  PutI32(b, 56, theme.LastStage);
  PutLayer(b, StageHeaderSize, theme.Kinds);
  PutLayer(b, StageHeaderSize + StageLayerSize, theme.Variants);
  PutLayer(b, StageHeaderSize + 2 * StageLayerSize, theme.Shapes);
  return b;
}

namespace {

bool IsStageMagic(std::span<const std::uint8_t> field) {
  const std::string magic = FieldText(field);
  return magic == "MGS4STG" || magic == "MGS4";
}

bool IsStageVersion(std::int32_t version) { return version >= 120 && version <= 122; }

// The header's magic and version, read before anything else is copied
// (missing bytes of a short set count as zero).
bool HeaderLoads(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, StageHeaderSize> header{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), StageHeaderSize), header.begin());
  return IsStageMagic(std::span(header).first(9)) && IsStageVersion(GetI32(header, 12));
}

}  // namespace

bool HasStageMagic(const TTheme& theme) { return IsStageMagic(theme.Magic); }

bool HasStageVersion(const TTheme& theme) { return IsStageVersion(theme.Version); }

void ApplyLoadRules(TTheme& t) {
  std::int8_t* kinds = LayerBytes(t.Kinds);
  std::int8_t* variants = LayerBytes(t.Variants);
  std::int8_t* shapes = LayerBytes(t.Shapes);
  for (std::size_t i = 0; i < StageLayerSize; ++i) {
    kinds[i] = LoadTables.Kind[static_cast<std::uint8_t>(kinds[i])];
    variants[i] = LoadTables.Variant[static_cast<std::uint8_t>(variants[i])];
    shapes[i] = LoadTables.Shape[static_cast<std::uint8_t>(shapes[i])];
  }
  if (t.Version == 120 || t.Version == 121) {
    for (std::size_t i = 0; i < StageLayerSize; ++i)
      if (kinds[i] == 9) variants[i] = 9;
  }
  for (std::int32_t s = 0; s < StageCount; ++s) FixHalves(t, s);
  t.LastStage = std::clamp(t.LastStage, 0, StageCount - 1);
}

bool LoadThemeFromBytes(std::span<const std::uint8_t> bytes, TTheme& theme) {
  if (!HeaderLoads(bytes)) return false;
  if (bytes.size() < StageSetSize) throw EInOutError("stage set is shorter than 27708 bytes");
  ThemeFromBytes(bytes, theme);
  ApplyLoadRules(theme);
  return true;
}

TStageCell StageCellAt(const TTheme& theme, std::int32_t stage, std::int32_t x, std::int32_t y, bool reverse) {
  // The reverse stage is the same grid mirrored in y: row 0 shows the last stored row.
  const std::int32_t row = reverse ? GridSize - 1 - y : y;
  TStageCell cell{theme.Kinds[stage][x][row], theme.Variants[stage][x][row], theme.Shapes[stage][x][row]};
  // Mirroring puts the second half of a y pair first, so 1 and 2 trade places. Halves 3 and 4 lie
  // along x and stay as they are.
  if (reverse && cell.Shape == 1) {
    cell.Shape = 2;
  } else if (reverse && cell.Shape == 2) {
    cell.Shape = 1;
  }
  return cell;
}

bool LoadTheme(const std::string& themeDir, const std::string& fileName, TTheme& theme) {
  // Other extensions are refused before the archive is opened. Exceptions from loading are not
  // caught here and reach the caller.
  if (LowerExtension(fileName) != ".bt2") return false;
  // Straight from the archive in memory: no scratch file for two copies of
  // the game to race on, and a read-only game directory loads its themes.
  return LoadThemeFromBytes(QDAExtract(themeDir + "stage/" + fileName, StageSetID), theme);
}

}  // namespace tabi
