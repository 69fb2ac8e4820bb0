// The theme archive reader and writer: lookup, expansion, damaged archives.
#include <gtest/gtest.h>

#include <random>

#include "content/qdarc.h"
#include "content/qdarc_writer.h"
#include "fixtures.h"

namespace tabi {
namespace {

using testing::MakeArchive;

// Every code a literal: skip 128, code 128 itself (no right byte), skip 127.
const TBytes AllLiterals = {255, 128, 254};
// left[200] = 201, right[200] = 67, left[201] = 65, right[201] = 66: skip to
// 128, 128 literal, skip 71 to 200, define 200, define one more (201), skip 54.
const TBytes NestedPairs = {255, 128, 198, 201, 67, 0, 65, 66, 181};
// 200 = (201, 1) and 201 = (200, 1): an expansion that never ends.
const TBytes CyclicPairs = {255, 128, 198, 201, 1, 0, 200, 1, 181};

// Lays out one packed block as the reader takes it: pair table, four-byte little-endian length,
// then the codes. The length is a parameter of its own so that a test can claim more codes than
// follow.
TBytes Block(const TBytes& table, const TBytes& codes, std::uint32_t length) {
  TBytes b = table;
  testing::PutLE(b, length);
  b.insert(b.end(), codes.begin(), codes.end());
  return b;
}
// The honest form, whose length is the number of codes given.
TBytes Block(const TBytes& table, const TBytes& codes) {
  return Block(table, codes, static_cast<std::uint32_t>(codes.size()));
}
// Takes the first stream by value, so the shared blocks passed in stay unchanged.
TBytes Cat(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Overwrites four bytes in place, lowest first. The image must already reach at + 4, since nothing
// here checks or grows it.
void SetU32(TBytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Turns the outcome into text: the Japanese or English message, or "no error" when extraction
// succeeds. Only EQDAError is caught, so an exception of another type still fails the test that
// called this.
std::string ErrorOf(const TBytes& archive, const std::string& id, bool english = false) {
  try {
    QDAExtractFromStream(archive, id);
  } catch (const EQDAError& e) {
    return english ? e.English() : e.what();
  }
  return "no error";
}

TEST(QDArc, StoredEntryIsReturnedAsStored) {
  // The packed size is 0 here, so a stored entry has to be measured by its size field, 3.
  const TBytes archive = MakeArchive(0, {{"blockstg.bss", 0, 0, 3, {7, 8, 9}}});
  EXPECT_EQ(QDAExtractFromStream(archive, "blockstg.bss"), (TBytes{7, 8, 9}));
}

TEST(QDArc, LookupFoldsCaseAndTakesTheFirstOfEqualIDs) {
  const TBytes archive =
      MakeArchive(0, {{"other", 0, 0, 1, {1}}, {"blockstg.bss", 0, 0, 1, {2}}, {"BlockStg.bss", 0, 0, 1, {3}}});
  EXPECT_EQ(QDAExtractFromStream(archive, "BLOCKSTG.BSS"), (TBytes{2}));
  EXPECT_EQ(QDAExtractFromStream(archive, "Other"), (TBytes{1}));
}

TEST(QDArc, ErrorsCarryTheirMessages) {
  const std::string notFound = "アーカイブ内には指定されたID 'Nope.bss' を持つデータが見つかりません";
  TBytes offsetZero = MakeArchive(0, {{"nope.bss", 0, 0, 1, {1}}});
  // MakeArchive takes offset 0 as "place it for me", so a real zero has to be patched in
  // afterwards. The first entry's offset field is at 256, and a zero there makes the entry count
  // as absent although its ID matches.
  SetU32(offsetZero, 256, 0);
  EXPECT_EQ(ErrorOf(MakeArchive(0, {}), "Nope.bss"), notFound);
  EXPECT_EQ(ErrorOf(MakeArchive(0, {{"a", 0, 0, 1, {1}}}), "Nope.bss"), notFound);
  EXPECT_EQ(ErrorOf(offsetZero, "Nope.bss"), notFound);

  TBytes wrongMagic = MakeArchive(0, {{"a", 0, 0, 1, {1}}});
  // The magic fills bytes 4 to 7, so this changes only its last character.
  wrongMagic[7] = '1';
  const std::string notArchive = "Quadruple D Archiveの扱えるデータではありません";
  EXPECT_EQ(ErrorOf(wrongMagic, "a"), notArchive);
  EXPECT_EQ(ErrorOf(TBytes(100, 0), "a"), notArchive);

  // The English beside the reader's own Japanese; an English message is its own English.
  EXPECT_EQ(ErrorOf(wrongMagic, "a", true), "not a theme archive");
  EXPECT_EQ(ErrorOf(MakeArchive(0, {}), "Nope.bss", true), "the archive holds no entry 'Nope.bss'");
  TBytes truncated = MakeArchive(0, {{"a", 0, 0, 1, {1}}});
  // Leaves the header whole but cuts the first 268-byte directory entry after ten bytes.
  truncated.resize(QDAHeaderSize + 10);
  EXPECT_EQ(ErrorOf(truncated, "a"), ErrorOf(truncated, "a", true));
}

TEST(QDArc, ExpansionFollowsThePairTable) {
  struct TCase {
    const char* name;
    TBytes packed;
    std::uint32_t size;
    TBytes expected;
  };
  // In the nested case 200 gives 201 then 67, and 201 gives 65 66, so the codes 200, 10 come out
  // as 65 66 67 10. Each block brings its own table, and one of length 0 does not end the stream.
  const std::vector<TCase> cases = {
      {"all literals", Block(AllLiterals, {1, 128, 255}), 3, {1, 128, 255}},
      {"nested pair, left first", Block(NestedPairs, {200, 10}), 4, {65, 66, 67, 10}},
      {"blocks concatenate", Cat(Block(AllLiterals, {1, 2}), Block(NestedPairs, {201})), 4, {1, 2, 65, 66}},
      {"a block of length 0", Cat(Block(AllLiterals, {}), Block(AllLiterals, {5})), 1, {5}},
      {"unwritten bytes are 0", Block(AllLiterals, {9}), 3, {9, 0, 0}},
      {"no blocks", {}, 2, {0, 0}},
  };
  for (const TCase& c : cases) EXPECT_EQ(QDAExpand(c.packed, c.size), c.expected) << c.name;
}

TEST(QDArc, PackedArchiveExpandsItsEntry) {
  const TBytes packed = Block(NestedPairs, {200, 200});
  const TBytes archive = MakeArchive(1, {{"x", 0, static_cast<std::uint32_t>(packed.size()), 6, packed}});
  EXPECT_EQ(QDAExtractFromStream(archive, "x"), (TBytes{65, 66, 67, 65, 66, 67}));
}

TEST(QDArc, HostileArchivesAreRejected) {
  auto withCount = [](std::uint32_t count) {
    TBytes a = MakeArchive(0, {{"a", 0, 0, 1, {1}}});
    // The entry count follows the packing number and the magic, at byte 8.
    SetU32(a, 8, count);
    return a;
  };
  TBytes noNul = MakeArchive(0, {{"a", 0, 0, 1, {1}}});
  // The ID field comes after three four-byte numbers, hence the 12. Filling all 256 bytes leaves
  // no terminator.
  std::fill_n(noNul.begin() + 256 + 12, 256, 'a');
  TBytes offsetPastEnd = MakeArchive(0, {{"a", 0, 0, 1, {1}}});
  SetU32(offsetPastEnd, 256, 0x7FFFFFF0);
  struct TCase {
    const char* name;
    TBytes archive;
  };
  // The one-entry image is 525 bytes long, while a count of 2 needs a directory reaching 256 + 2 *
  // 268 = 792. The count 0x7FFFFFFF times 268 no longer fits in 32 bits, so a bounds check must
  // not wrap.
  const std::vector<TCase> cases = {
      {"negative count", withCount(0xFFFFFFFF)},
      {"directory past the end", withCount(2)},
      {"huge count", withCount(0x7FFFFFFF)},
      {"ID without NUL", noNul},
      {"stored data past the end", MakeArchive(0, {{"a", 0, 0, 50, {1, 2}}})},
      {"offset past the end", offsetPastEnd},
      {"packed size past the end", MakeArchive(1, {{"a", 0, 1000, 4, Block(AllLiterals, {1})}})},
      {"huge size", MakeArchive(1, {{"a", 0, 0, 0xFFFFFFF0, {}}})},
  };
  for (const TCase& c : cases) {
    const std::string error = ErrorOf(c.archive, "a");
    EXPECT_NE(error, "no error") << c.name;
    // The magic is intact in these images, so the "not an archive" message would mean the wrong
    // check had fired.
    EXPECT_EQ(error.find("Quadruple D"), std::string::npos) << c.name << ": " << error;
  }
}

TEST(QDArc, HostilePackedStreamsAreRejected) {
  struct TCase {
    const char* name;
    TBytes packed;
    std::uint32_t size;
  };
  // In the second case the table stands at code 129 when 255 skips 128 more, to 257, beyond the
  // end at 256. In the last, 200 becomes 201 1, then 200 1 1, and so on: with the left side first
  // no literal is ever reached, so the output size alone cannot stop it.
  const std::vector<TCase> cases = {
      {"table cut short", {255, 128}, 4},
      {"table skips past 255", {255, 128, 255}, 4},
      {"length cut short", {255, 128, 254, 1, 0}, 4},
      {"length past the end", Block(AllLiterals, {1, 2}, 9), 4},
      {"output beyond size", Block(AllLiterals, {1, 2, 3}), 2},
      {"pair that expands to itself", Block(CyclicPairs, {200}), 1000},
  };
  for (const TCase& c : cases) EXPECT_THROW(QDAExpand(c.packed, c.size), EQDAError) << c.name;
}

TEST(QDArcWriter, ArchivesRoundTripStoredAndPacked) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 rng(5);
  TBytes noise(5000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  TBytes text;
  for (int i = 0; i < 40000; ++i) text.push_back(static_cast<std::uint8_t>("tabiwaru blocks "[i % 16]));
  const TBytes stageSet = ThemeToBytes(testing::MakeTheme("MGS4STG", 122, "t"));
  // The empty entry must still be found, so its offset may not be written as 0, which reads as
  // absent.
  const std::vector<TQDASource> sources = {{"blockstg.bss", stageSet}, {"noise", noise}, {"text", text}, {"empty", {}}};
  for (bool packed : {false, true}) {
    const TBytes archive = QDABuildArchive(sources, packed);
    for (const TQDASource& s : sources) EXPECT_EQ(QDAExtractFromStream(archive, s.ID), s.Data) << s.ID;
  }
  // The round trip would also pass with codes that save nothing; these bounds show that repetitive
  // data really shrinks.
  EXPECT_LT(QDACompress(stageSet).size(), 400u);
  EXPECT_LT(QDACompress(text).size(), 2000u);
}

TEST(QDArcWriter, RejectsIDsThatDoNotFit) {
  // The ID field holds 256 bytes including its NUL, so 255 is the longest that fits.
  EXPECT_THROW(QDABuildArchive({{std::string(256, 'a'), {}}}, false), EQDAError);
  EXPECT_THROW(QDABuildArchive({{"", {}}}, false), EQDAError);
}

// Folding byte by byte would turn the trail byte 0x41 into 0x61 and so change the ID; folding has
// to skip the pair and resume at the C. The literals are split because a hex escape would
// otherwise take in the following C as another digit.
TEST(QDArc, LowerIDKeepsShiftJisTrailBytes) {
  // 0x83 0x41 is a katakana letter whose trail byte looks like 'A'.
  EXPECT_EQ(QDALowerID("AB\x83\x41"
                       "C"),
            "ab\x83\x41"
            "c");
}

}  // namespace
}  // namespace tabi
