// SendEventScript on byte fixtures: the script chosen from "sakura.ini", the
// placeholders filled in from the stage's comments and the theme's title, and
// the window mode and option that gate it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "content/fixtures.h"
#include "mascot/event_scripts.h"
#include "mascot/mascot_events.h"
#include "mascot/recording_link.h"
#include "platform/null/null_platform.h"

namespace tabi {
namespace {

using testing::ScriptOf;

// The script expected whenever sakura.ini yields none: no file, no such key in [Script], or an
// event number outside 0 to 6. The double-byte characters are hex escapes, so the comparison does
// not depend on this source file's encoding.
constexpr const char* Default = "\\h\\s[0]\x82\xF1\x81\x48\\e";

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, hence N - 1. Passing the length keeps embedded NULs, where
  // a plain const char* conversion would stop at the first one.
  return std::string(text, N - 1);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode passes CR LF through unchanged. The stream closes on return, so the bytes are in
  // the file before a test raises its event.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A game's worth of state around one TMascotEvents, in a scratch game directory with
// one theme "t.bt2" on its stage 2 (0-based 1).
class MascotEventsTest : public ::testing::Test {
 protected:
  MascotEventsTest() {
    // WindowMode and DirectSSTP must both be on before anything is sent, so the fixture starts
    // with the gate open and the tests of the gate close it.
    settings_.WindowMode = true;
    settings_.DirectSSTP = true;
    settings_.Port = 9821;
    catalogue_.Entries.push_back(TThemeInfo{"t.bt2", "author", "Title", 3, dir_.Path()});
    session_.Theme = 0;
    session_.Stage = 1;
  }

  void WriteSakuraIni(const std::string& body) { WriteFile(dir_.Path() + "sakura.ini", body); }
  // The comments file shares the stem of the theme's file name, t.bt2 to t.exp. The stage folder
  // must already exist, because ofstream creates no directories.
  void WriteComments(const std::string& body) { WriteFile(dir_.Path() + "stage/t.exp", body); }

  // The scripts the mascots got for the events, in order (each delivered
  // before the next is raised: the sender keeps only a few waiting).
  std::vector<std::string> Send(std::initializer_list<std::int32_t> events) {
    for (const std::int32_t e : events) {
      events_.SendEventScript(e);
      // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
      // returns a value.
      EXPECT_TRUE(events_.Sender().WaitUntilIdle(std::chrono::seconds(30)));
    }
    std::vector<std::string> scripts;
    // The link keeps its deliveries for the whole test, so a second Send also returns the scripts
    // of the first.
    for (const auto& d : link_.Deliveries()) scripts.push_back(ScriptOf(d.Request));
    return scripts;
  }

  testing::TTempDir dir_;
  const TGameDirs dirs_ = PortableGameDirs(dir_.Path());
  TSettings settings_;
  TThemeCatalogue catalogue_;
  TSession session_;
  platform::TNullDisplay display_;
  testing::TRecordingLink link_;
  // Tests change settings_, catalogue_ and session_ after this is built and expect the change to
  // show, so the context must refer to the fields themselves. Declared last, it is destroyed
  // first, while link_ and the rest still exist.
  TMascotEvents events_{TMascotContext{settings_, dirs_, catalogue_, session_, display_}, link_};
};

TEST_F(MascotEventsTest, WithoutSakuraIniEveryEventSaysTheDefault) {
  const auto scripts = Send({0, 1, 2, 3, 4, 5, 6, 7, -1});
  ASSERT_EQ(scripts.size(), 9u);
  for (const auto& s : scripts) EXPECT_EQ(s, Default);
  EXPECT_EQ(link_.Deliveries()[0].Port, 9821);
}

TEST_F(MascotEventsTest, EachEventHasItsKeyAndMissingKeysFallBack) {
  // The lower-case "retire" must still be found. Without a comments file event 0 takes NoExplain,
  // and 0-based stage 1 prints as 2. Miss stands only under [Other], so event 6 gets the default.
  WriteSakuraIni(
      "[Script]\r\nNoExplain=n $stage\r\nretire=r\r\nRetry=y\r\nNewRecord=nr\r\nClear=c $theme\r\n"
      "NotClear=nc\r\n[Other]\r\nMiss=not here\r\n");
  const auto scripts = Send({0, 1, 2, 3, 4, 5, 6});
  const std::vector<std::string> expected = {"n 2", "r", "y", "nr", "c Title", "nc", Default};
  EXPECT_EQ(scripts, expected);
}

TEST_F(MascotEventsTest, SakuraIniIsReadAgainForEveryEvent) {
  WriteSakuraIni("[Script]\r\nMiss=first\r\n");
  events_.SendEventScript(EventMiss);
  ASSERT_TRUE(events_.Sender().WaitUntilIdle(std::chrono::seconds(30)));
  WriteSakuraIni("[Script]\r\nMiss=second\r\n");
  const auto scripts = Send({EventMiss});
  EXPECT_EQ(scripts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MascotEventsTest, StageWithoutCommentsUsesNoExplainWithAnEmptyExplain) {
  WriteSakuraIni("[Script]\r\nExplain=E[$explain]\r\nNoExplain=N[$explain]\r\n");
  // Stage 2 has a section but no lines, while its neighbours have text, so reading the wrong
  // section would show up in the result.
  WriteComments("[Comment1]\r\nfirst stage\r\n[Comment2]\r\n[Comment3]\r\nthird\r\n");
  EXPECT_EQ(Send({EventExplain}), std::vector<std::string>{"N[]"});
}

TEST_F(MascotEventsTest, CommentLinesAreEscapedEachFollowedByBackslashN) {
  WriteSakuraIni("[Script]\r\nExplain=\\0$explain\\e\r\n");
  WriteComments("[Comment2]\r\n100% \\ sure\r\nline two\r\n[Comment3]\r\n");
  // The explain text opens with a line holding one space, then each comment line ends in a literal
  // \n. Only the comment is escaped, "100% \" becoming "100\% \\"; the \0 and \e of the player's
  // script stay as they are.
  EXPECT_EQ(Send({EventExplain}), std::vector<std::string>{"\\0 \\n100\\% \\\\ sure\\nline two\\n\\e"});
}

TEST_F(MascotEventsTest, PlaceholdersInsideTheCommentAreFilledInToo) {
  WriteSakuraIni("[Script]\r\nExplain=$explain|$stage\r\n");
  WriteComments("[Comment2]\r\n$theme stage $stage\r\n");
  catalogue_.Entries[0].Title = "A}B_C&D";
  // $explain is filled in before $theme and $stage, so those two inside the comment are replaced
  // as well. In the title "&" ends as a plain "_", while the original "_" becomes a double-byte
  // character. The literal is split because B and C are hex digits and would extend the escape
  // before them.
  EXPECT_EQ(Send({EventExplain}), std::vector<std::string>{" \\nA\x81\x9F"
                                                           "B\x81\xA9"
                                                           "C_D stage 2\\n|2"});
}

TEST_F(MascotEventsTest, FullScreenOrTheOptionOffSendsNothing) {
  struct TCase {
    bool WindowMode, DirectSSTP;
  };
  for (const TCase c : {TCase{false, true}, TCase{false, false}, TCase{true, false}}) {
    settings_.WindowMode = c.WindowMode;
    settings_.DirectSSTP = c.DirectSSTP;
    for (std::int32_t e = 0; e <= 6; ++e) events_.SendEventScript(e);
  }
  // Without this wait a request still queued could arrive after the check, and the empty list
  // would prove nothing.
  EXPECT_TRUE(events_.Sender().WaitUntilIdle(std::chrono::seconds(30)));
  EXPECT_TRUE(link_.Deliveries().empty());
}

TEST_F(MascotEventsTest, DownloadedTextCannotAddALineToTheRequest) {
  WriteSakuraIni("[Script]\r\nExplain=$theme:$explain\\e\r\n");
  WriteComments(Bytes("[Comment2]\r\nbad\rline\0with NUL\x81\r\nEnd\x81\r\n"));
  // The title tries to close the Script line and start one of its own. With its control bytes
  // removed and the backslash doubled, it remains as ordinary text within the one script.
  catalogue_.Entries[0].Title = Bytes("Evil\r\nScript: \\-\r\n\r\n\0X");
  const auto scripts = Send({EventExplain});
  ASSERT_EQ(link_.Deliveries().size(), 1u);
  const std::string request = link_.Deliveries()[0].Request;
  std::size_t lines = 0;
  for (std::size_t at = request.find("\r\n"); at != std::string::npos; at = request.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 6u);
  // Counting CR and LF separately also catches a stray one that the search for CR LF pairs above
  // would miss.
  EXPECT_EQ(std::count(request.begin(), request.end(), '\r'), 6);
  EXPECT_EQ(std::count(request.begin(), request.end(), '\n'), 6);
  EXPECT_EQ(request.find('\0'), std::string::npos);
  // The lone lead bytes at the ends of the lines are gone: "\e" keeps its backslash.
  EXPECT_EQ(scripts[0], "EvilScript: \\\\-X: \\nbadlinewith NUL\\nEnd\\n\\e");
}

TEST_F(MascotEventsTest, ThePlayersScriptLineLosesItsControlBytes) {
  WriteSakuraIni(
      Bytes("[Script]\r\nMiss=\\0a\0b\x1B"
            "c\x01"
            "d\te\x7F\\e\r\n"));
  // The leading \0 is a backslash and a digit, so it stays; the real NUL, ESC, SOH, TAB and DEL
  // between the letters go.
  EXPECT_EQ(Send({EventMiss}), std::vector<std::string>{"\\0abcde\\e"});
}

TEST_F(MascotEventsTest, DamagedFilesGiveTheDefaultAndNoComment) {
  // A sakura.ini of noise, then a directory in its place; the comments file a directory too.
  WriteSakuraIni(Bytes("\x00\xFF[Scr\x81\nipt]\r=\x00Miss\r\n\x81"));
  std::filesystem::create_directory(dir_.Path() + "stage/t.exp");
  const auto noise = Send({EventMiss, EventExplain});
  // The file has to go first, since create_directory cannot replace a file with a directory.
  std::filesystem::remove(dir_.Path() + "sakura.ini");
  std::filesystem::create_directory(dir_.Path() + "sakura.ini");
  const auto directory = Send({EventMiss});
  EXPECT_EQ(noise, (std::vector<std::string>{Default, Default}));
  EXPECT_EQ(directory, (std::vector<std::string>{Default, Default, Default}));
}

TEST_F(MascotEventsTest, NoThemeInTheCatalogueSendsAnEmptyTitle) {
  WriteSakuraIni("[Script]\r\nRetire=[$theme][$explain]\r\n");
  // session_.Theme is still 0 and now points past the end of the list, so the title must come out
  // empty without an entry being read.
  catalogue_.Entries.clear();
  EXPECT_EQ(Send({EventRetire}), std::vector<std::string>{"[][]"});
}

}  // namespace
}  // namespace tabi
