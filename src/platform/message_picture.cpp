// The warning box's layout and picture, shared by the windowed backends.
#include "platform/message_picture.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace tabi::platform {
namespace {

// Measures, paints and hit-tests a message box. LayoutMessage comes first: it splits the text and
// fixes the box and button sizes, and PaintMessage and OnMessageButton then work from that same
// layout. Measuring and drawing share the font and size below, so changing them in one place only
// would make the text miss its box.
constexpr const char* BoxFont = "sans-serif";
constexpr std::int32_t TextSize = 16;
constexpr std::int32_t LineHeight = 22;
constexpr std::int32_t Margin = 20;
constexpr std::int32_t ButtonWidth = 80;
constexpr std::int32_t ButtonHeight = 26;

std::vector<std::string> SplitLines(const std::string& text) {
  // Starting with one line means lines.back() is valid at once, and empty text still yields one
  // empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is skipped so that only its LF breaks the line; a lone CR breaks it
    // below.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      lines.emplace_back();
    else
      lines.back().push_back(text[i]);
  }
  return lines;
}

}  // namespace

TMessageLayout LayoutMessage(TTextService& text, const std::string& utf8Text) {
  TMessageLayout box;
  std::int32_t widest = ButtonWidth;
  for (const std::string& line : SplitLines(utf8Text)) {
    box.Lines.push_back(line);
    widest = std::max(widest, text.Utf8TextWidth(line, BoxFont, TextSize));
  }
  // The limit of 1000 includes both margins. Adding 1 and clearing the low bit rounds up: a widest
  // line of 101 gives 141, then 142.
  box.Width = (std::min(widest + 2 * Margin, 1000) + 1) & ~1;  // even: a DIB's rows are whole words
  const std::int32_t textHeight = static_cast<std::int32_t>(box.Lines.size()) * LineHeight;
  // One line gives 20 + 22 + 20 + 26 + 20 = 108, which puts the button's top at 62.
  box.Height = Margin + textHeight + Margin + ButtonHeight + Margin;
  const std::int32_t bx = (box.Width - ButtonWidth) / 2, by = box.Height - Margin - ButtonHeight;
  box.Button = MakeRect(bx, by, ButtonWidth, ButtonHeight);
  return box;
}

namespace {

void DrawFrame(TSurface& s, TRect r, std::uint16_t light, std::uint16_t dark) {
  s.Fill(TRect{r.Left, r.Top, r.Right, r.Top + 1}, light);
  s.Fill(TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, light);
  // Right and Bottom are exclusive, hence the - 1. Drawn after the light edges, the dark ones take
  // the two shared corners.
  s.Fill(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
  s.Fill(TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, dark);
}

}  // namespace

void PaintMessage(TSurface& s, TTextService& text, const TMessageLayout& box, bool pressed) {
  const std::uint16_t face = s.ColorOf(0, 224, 224, 224), black = s.ColorOf(0, 0, 0, 0);
  const std::uint16_t white = s.ColorOf(0, 255, 255, 255), grey = s.ColorOf(0, 128, 128, 128);
  s.Fill(TRect{0, 0, box.Width, box.Height}, face);
  for (std::size_t i = 0; i < box.Lines.size(); ++i) {
    text.DrawUtf8Text(s, Margin, Margin + static_cast<std::int32_t>(i) * LineHeight, box.Lines[i], BoxFont, TextSize,
                      black);
  }
  const TRect& b = box.Button;
  DrawFrame(s, b, pressed ? grey : white, pressed ? white : grey);
  // The outline lies one pixel outside the button, so OnMessageButton does not count it.
  s.Fill(TRect{b.Left - 1, b.Top - 1, b.Right + 1, b.Top}, black);  // the default button's outline
  s.Fill(TRect{b.Left - 1, b.Bottom, b.Right + 1, b.Bottom + 1}, black);
  s.Fill(TRect{b.Left - 1, b.Top, b.Left, b.Bottom}, black);
  s.Fill(TRect{b.Right, b.Top, b.Right + 1, b.Bottom}, black);
  const std::int32_t w = text.TextWidth("OK", BoxFont, TextSize);
  text.DrawText(s, b.Left + (b.Width() - w) / 2, b.Top + (b.Height() - TextSize) / 2 - 1, "OK", BoxFont, TextSize,
                black);
}

bool OnMessageButton(const TMessageLayout& box, std::int32_t x, std::int32_t y) {
  const TRect& r = box.Button;
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace tabi::platform
