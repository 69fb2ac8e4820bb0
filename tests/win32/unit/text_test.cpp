// GDI text: Japanese in the font asked for or the system's fallback, crisp, measured as drawn.
#include <gtest/gtest.h>

#include "platform/message_picture.h"
#include "platform/win32/parts.h"

namespace tabi::platform {
namespace {

// The pixels a text sets, as a picture of '#' and '.'.
std::string Picture(TTextService& text, const std::string& sjis, std::int32_t size) {
  TSurface s(64, 32);
  text.DrawText(s, 0, 0, sjis, "Terminal", size, 0xFFFF);
  std::string out;
  for (std::int32_t y = 0; y < s.Height(); ++y)
    for (std::int32_t x = 0; x < s.Width(); ++x) out += s.ReadPixel(x, y) == 0xFFFF ? '#' : '.';
  return out;
}

TEST(Win32Text, KanaAreDrawnAsTheirOwnGlyphs) {
  auto text = win32::MakeTextService();
  // "テ" and "ス" in Shift_JIS: two different glyphs, not twice the box of a missing one.
  const std::string te = Picture(*text, "\x83\x65", 12), su = Picture(*text, "\x83\x58", 12);
  EXPECT_NE(te.find('#'), std::string::npos);
  EXPECT_NE(te, su);
  EXPECT_GT(text->TextWidth("\x83\x65\x83\x58\x83\x67", "Terminal", 12), text->TextWidth("\x83\x65", "Terminal", 12));
  EXPECT_EQ(text->TextWidth("", "Terminal", 12), 0);
}

TEST(Win32Text, TextIsCrispAndClippedToTheSurface) {
  auto text = win32::MakeTextService();
  TSurface s(16, 8);
  s.Fill(TRect{0, 0, 16, 8}, 0x0001);
  text->DrawText(s, 10, 2, "AB\x83\x65", "Terminal", 12, 0xF800);
  bool any = false;
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 16; ++x) {
      const std::uint16_t p = s.ReadPixel(x, y);
      EXPECT_TRUE(p == 0x0001 || p == 0xF800) << "a blended pixel at " << x << "," << y;
      any = any || p == 0xF800;
    }
  EXPECT_TRUE(any);
}

// The game's warning box draws with this service in its own font: Japanese
// shows as glyphs, not as the empty squares of the system's dialog font.
TEST(Win32Text, TheWarningBoxShowsJapanese) {
  auto text = win32::MakeTextService();
  auto picture = [&](const std::string& utf8) {
    const TMessageLayout box = LayoutMessage(*text, utf8);
    TSurface s(box.Width, box.Height);
    PaintMessage(s, *text, box, false);
    return std::vector<std::uint16_t>(s.Pixels().begin(), s.Pixels().end());
  };
  const auto te = picture("テ"), su = picture("ス"), blank = picture(" ");
  ASSERT_EQ(te.size(), blank.size());
  EXPECT_NE(te, blank);
  EXPECT_NE(te, su);
}

// A path in the box keeps the letters Shift_JIS lacks (the folder Straße, not Stra?e).
TEST(Win32Text, TheWarningBoxKeepsAPathsLetters) {
  auto text = win32::MakeTextService();
  auto picture = [&](const std::string& utf8) {
    const TMessageLayout box = LayoutMessage(*text, utf8);
    TSurface s(box.Width, box.Height);
    PaintMessage(s, *text, box, false);
    return std::vector<std::uint16_t>(s.Pixels().begin(), s.Pixels().end());
  };
  for (const char* path : {"C:\\Users\\Straße\\block.ini", "C:\\Café\\block.ini"})
    EXPECT_NE(picture(path), picture(Utf8ToShiftJis(path))) << path;
  EXPECT_EQ(text->Utf8TextWidth("テ", "Terminal", 12), text->TextWidth("\x83\x65", "Terminal", 12));
}

}  // namespace
}  // namespace tabi::platform
