// The game's Shift_JIS and UTF-8: the same conversions on Linux (iconv) and Windows (code page 932).
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace tabi::platform {
namespace {

TEST(TextEncoding, JapaneseAndAsciiRoundTrip) {
  // "ソフト" holds a backslash byte (0x5C) as its second byte; the backslash itself stays one.
  const std::string sjis = "\x83\x5C\x83\x74\x83\x67 \\ A";
  EXPECT_EQ(ShiftJisToUtf8(sjis), "ソフト \\ A");
  EXPECT_EQ(Utf8ToShiftJis("ソフト \\ A"), sjis);
  EXPECT_EQ(Utf8ToShiftJis(""), "");
}

TEST(TextEncoding, WhatTheOtherSideCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToShiftJis("a\xF0\x9F\x98\x80"
                           "b"),
            "a?b");  // an emoji: no Shift_JIS form
  EXPECT_EQ(ShiftJisToUtf8("a\xA0"
                           "b"),
            "a?b");  // 0xA0 starts no character
}

}  // namespace
}  // namespace tabi::platform
