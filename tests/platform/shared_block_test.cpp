// The mascots' windows read from byte images of their shared block.
#include <gtest/gtest.h>

#include <string>

#include "platform/shared_block.h"

namespace tabi {
namespace {

// The block: a 4-byte field, the lines, and (unless told) the ending NUL.
TMascotWindows Read(const std::string& lines, bool nul = true) {
  std::string block = std::string("\x10\x20\x30\x40", 4) + lines;
  // Appended as a char, the NUL counts in size() and so lies inside the span.
  if (nul) block += '\0';
  return ReadMascotWindows(std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
}

// Joined at run time, so a value such as 99 cannot run into the \x01 escape, which takes every hex
// digit after it.
std::string Line(const std::string& id, const std::string& key, const std::string& value) {
  return id + "." + key + "\x01" + value + "\r\n";
}

// Cuts the result to its counted part, so comparing with a THandles checks the number and the
// order of the handles at once.
std::vector<std::uint64_t> Handles(const TMascotWindows& w) {
  return {w.begin(), w.begin() + static_cast<std::ptrdiff_t>(CountMascotWindows(w))};
}

using THandles = std::vector<std::uint64_t>;

TEST(SharedBlock, TakesTheHwndLinesInOrderAnyLetterCase) {
  // The path and name lines must be passed over without ending the reading, and hwndx shows that
  // the whole key has to match. 18446744073709551615 is 2^64 - 1, the largest value a handle can
  // hold.
  const std::string lines = Line("ssp", "path", "C:\\ssp\\") + Line("a1b2", "hwnd", "1234") +
                            Line("a1b2", "name", "Sakura") + Line("c3d4", "HWnd", "99") +
                            Line("e5", "HWND", "18446744073709551615") + Line("x", "hwndx", "5");
  EXPECT_EQ(Handles(Read(lines)), (THandles{1234, 99, 18446744073709551615u}));
}

TEST(SharedBlock, TwentyWindowsGiveTheFirstSixteen) {
  std::string lines;
  for (int i = 1; i <= 20; ++i) lines += Line("id" + std::to_string(i), "hwnd", std::to_string(100 + i));
  const TMascotWindows w = Read(lines);
  // Only a full result has the sixteenth handle at its back: i = 1 gives 101, i = 16 gives 116.
  ASSERT_EQ(CountMascotWindows(w), MaxMascotWindows);
  EXPECT_EQ(w.front(), 101u);
  EXPECT_EQ(w.back(), 116u);
}

TEST(SharedBlock, TextAfterTheNulIsNotRead) {
  EXPECT_EQ(Handles(Read(Line("a", "hwnd", "1") + std::string(1, '\0') + Line("b", "hwnd", "2"))), (THandles{1}));
}

TEST(SharedBlock, ALineNotOfTheFormEndsTheReading) {
  const std::string first = Line("a", "hwnd", "7");
  // Well formed, so its 8 can be missing only because the reading stopped before it; skipping just
  // the bad line would give 7 and 8.
  const std::string last = Line("z", "hwnd", "8");
  const std::string longText(MaxSharedBlockField + 1, 'k');
  struct TCase {
    const char* Name;
    std::string Bad;
  };
  // The literals are split where a hex digit follows \x01. The over-long name lines show that the
  // limit also holds for lines that give no handle.
  const TCase cases[] = {
      {"no dot",
       "ahwnd\x01"
       "9\r\n"},
      {"no 0x01", "a.hwnd=9\r\n"},
      {"CR without LF",
       "a.hwnd\x01"
       "9\rb.hwnd\x01"
       "10\n"},
      {"LF without CR",
       "a.hwnd\x01"
       "9\n"},
      {"value not a number",
       "a.hwnd\x01"
       "12ab\r\n"},
      {"negative value", "a.hwnd\x01-12\r\n"},
      {"empty value", "a.hwnd\x01\r\n"},
      {"zero",
       "a.hwnd\x01"
       "0\r\n"},
      {"beyond 64 bits",
       "a.hwnd\x01"
       "18446744073709551616\r\n"},
      {"key over 200", "a." + longText +
                           "\x01"
                           "9\r\n"},
      {"value over 200", "a.name\x01" + longText + "\r\n"},
      {"identifier over 200", longText + ".name\x01x\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Handles(Read(first + c.Bad + last)), (THandles{7})) << c.Name;
}

TEST(SharedBlock, FieldsOfExactly200AreRead) {
  const std::string text(MaxSharedBlockField, 'v');
  // The name line gives no handle, so the 3 after it proves that the reading went on.
  EXPECT_EQ(Handles(Read(Line(text, "name", text) + Line("a", "hwnd", "3"))), (THandles{3}));
}

TEST(SharedBlock, TheLastLineNeedsItsCrLf) {
  const std::string first = Line("a", "hwnd", "7");
  EXPECT_EQ(Handles(Read(first + "b.hwnd\x01"
                                 "8")),
            (THandles{7}));
  EXPECT_EQ(Handles(Read(first + "b.hwnd\x01"
                                 "8\r")),
            (THandles{7}));
  // No NUL: the end of the mapping ends the text.
  EXPECT_EQ(Handles(Read(first + Line("b", "hwnd", "8"), false)), (THandles{7, 8}));
  EXPECT_EQ(Handles(Read(first + "b.hwnd\x01"
                                 "8",
                         false)),
            (THandles{7}));
}

TEST(SharedBlock, ShortOrEmptyBlocksHoldNoWindows) {
  EXPECT_EQ(CountMascotWindows(ReadMascotWindows({})), 0u);
  const std::uint8_t three[] = {1, 2, 3};
  EXPECT_EQ(CountMascotWindows(ReadMascotWindows(three)), 0u);
  EXPECT_EQ(CountMascotWindows(Read("")), 0u);
  // Exactly four bytes: the field is there, the text after it is empty.
  EXPECT_EQ(CountMascotWindows(Read("", false)), 0u);
}

}  // namespace
}  // namespace tabi
