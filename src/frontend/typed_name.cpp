// The typed characters the name grid has, from single bytes and Shift_JIS's full-width forms.
#include "frontend/typed_name.h"

#include <array>

#include "core/sjis.h"
#include "frontend/menus.h"

namespace tabi {

namespace {

constexpr char Blank = '{';

// What a single byte enters: the grid's own codes, and the pictures the font draws for a blank,
// "!" and ".".
char GridCodeOfByte(unsigned char c) {
  if (c >= NameGridFirstCode && c <= 126) return static_cast<char>(c);
  switch (c) {
    case ' ': return Blank;
    case '!': return '@';
    case '.': return '^';
    default: return 0;
  }
}

// Shift_JIS's full-width signs (code page 932) and the ASCII they stand for.
struct TWideSign {
  std::uint16_t Code;
  char Ascii;
};
constexpr std::array<TWideSign, 22> WideSigns{{
    {0x8140, ' '}, {0x8149, '!'}, {0x8144, '.'}, {0x8146, ':'}, {0x8147, ';'}, {0x8183, '<'},
    {0x8181, '='}, {0x8184, '>'}, {0x8148, '?'}, {0x8197, '@'}, {0x816D, '['}, {0x815F, '\\'},
    {0x816E, ']'}, {0x814F, '^'}, {0x8151, '_'}, {0x814D, '`'}, {0x816F, '{'}, {0x8162, '|'},
    {0x8170, '}'}, {0x8160, '~'}, {0x815E, '/'}, {0x817C, '-'},
}};

char GridCodeOfWide(std::uint16_t code) {
  if (code >= 0x824F && code <= 0x8258) return GridCodeOfByte(static_cast<unsigned char>('0' + code - 0x824F));
  if (code >= 0x8260 && code <= 0x8279) return GridCodeOfByte(static_cast<unsigned char>('A' + code - 0x8260));
  if (code >= 0x8281 && code <= 0x829A) return GridCodeOfByte(static_cast<unsigned char>('a' + code - 0x8281));
  for (const TWideSign& sign : WideSigns)
    if (sign.Code == code) return GridCodeOfByte(static_cast<unsigned char>(sign.Ascii));
  return 0;
}

}  // namespace

bool TakesTypedText(const TSceneState& scene) { return scene.Scene == SceneNameEntry; }

char NameGridCodeOf(std::string_view character) {
  if (character.size() == 1) return GridCodeOfByte(static_cast<unsigned char>(character[0]));
  if (character.size() != 2) return 0;
  return GridCodeOfWide(static_cast<std::uint16_t>(static_cast<unsigned char>(character[0]) << 8 |
                                                   static_cast<unsigned char>(character[1])));
}

void AddTypedName(TInputFlags& input, std::string_view text, bool keyboardMode) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = IsShiftJisLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
    // In keyboard mode Space is the left button: its blank is not typed as well.
    const bool space = text[i] == ' ';
    const char code = NameGridCodeOf(text.substr(i, length));
    i += length;
    if (code != 0 && !(space && keyboardMode)) AddTyped(input, code);
  }
}

}  // namespace tabi
