// The warning box drawn with the SDL backend's text: a path's letters as the
// system has them, not Shift_JIS's question marks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/message_picture.h"
#include "platform/sdl/sdl_platform.h"

namespace tabi::platform {
namespace {

std::vector<std::uint16_t> BoxPicture(TTextService& text, const std::string& utf8) {
  const TMessageLayout box = LayoutMessage(text, utf8);
  TSurface s(box.Width, box.Height);
  PaintMessage(s, text, box, false);
  return std::vector<std::uint16_t>(s.Pixels().begin(), s.Pixels().end());
}

TEST(SdlWarningBox, KeepsTheLettersShiftJisLacks) {
  auto text = MakeSdlTextService();
  if (text->TextWidth("A", "sans-serif", 16) == 0) GTEST_SKIP() << "no font here (fonts-vlgothic)";
  for (const char* path : {"/home/Straße/block.ini", "/home/Café/block.ini"}) {
    std::string asked(path);
    const auto kept = BoxPicture(*text, asked);
    const auto lost = BoxPicture(*text, Utf8ToShiftJis(asked));  // what Shift_JIS makes of it: '?'
    EXPECT_NE(kept, lost) << path;
  }
  // The game's own Shift_JIS text draws as before.
  TSurface a(64, 32), b(64, 32);
  text->DrawText(a, 0, 0, "\x83\x65", "sans-serif", 16, 0xFFFF);  // テ
  text->DrawUtf8Text(b, 0, 0, "テ", "sans-serif", 16, 0xFFFF);
  EXPECT_EQ(std::vector<std::uint16_t>(a.Pixels().begin(), a.Pixels().end()),
            std::vector<std::uint16_t>(b.Pixels().begin(), b.Pixels().end()));
  EXPECT_EQ(text->Utf8TextWidth("テ", "sans-serif", 16), text->TextWidth("\x83\x65", "sans-serif", 16));
}

}  // namespace
}  // namespace tabi::platform
