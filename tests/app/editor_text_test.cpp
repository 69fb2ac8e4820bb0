// The editor's texts typed through the form's text input: kept in Shift_JIS
// within their byte limits, refused with a message otherwise.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scenes.h"
#include "content/comments_file.h"
#include "frontend/editor.h"
#include "game_copy.h"
#include "platform/keys.h"
#include "platform/null/null_platform.h"
#include "platform/text_encoding.h"

namespace tabi {
namespace {

struct EditorText : ::testing::Test {
  platform::TNullPlatform platform;
  TGame game{platform};
  TForm form{game};
  std::filesystem::path dir;
  void SetUp() override {
    dir = test::CopyGameDirectory(std::string("editor-text-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (dir.empty()) GTEST_SKIP() << "the game directory is not built";
    ASSERT_TRUE(test::StartUp(game, form, dir));
    form.FormActivate();
    TScreen screen = MakeScreen(game);
    OpenEditor(screen, "texts", 0, SceneTitle);
  }
  TEditorState& Editor() { return *game.Editor; }
  void Key(std::int32_t key) {
    form.FormKeyDown(key);
    form.FormKeyUp(key);
  }
  // Typed text as the window hands it on: game text, or UTF-8 where Shift_JIS lacks a character.
  void Typed(const std::string& utf8) {
    const std::string sjis = platform::Utf8ToShiftJis(utf8);
    if (platform::ShiftJisToUtf8(sjis) == utf8)
      form.FormText(sjis);
    else
      form.FormTextLacking(utf8);
  }
  // Opens the field, takes away what it held, types the text and confirms.
  void Type(std::int32_t fieldKey, const std::string& utf8) {
    Key(fieldKey);
    for (std::int32_t i = 0; i < 20; ++i) Key(vk::Back);
    Typed(utf8);
    Key(vk::Return);
    RunScene(game);
  }
  std::string Title() { return FieldText(Editor().Model.Theme().Title); }
};

TEST_F(EditorText, TitleAndAuthorAreStoredInShiftJisWithinTheirBytes) {
  // P types a "p" there, not the screenshot it takes elsewhere.
  Key(vk::F1 + 2);
  RunScene(game);
  Key('P');
  Key(vk::Escape);
  RunScene(game);
  EXPECT_FALSE(std::filesystem::exists(dir / "snap0.bmp"));
  Type(vk::F1 + 2, "花火の夜");
  EXPECT_EQ(Title(), platform::Utf8ToShiftJis("花火の夜"));
  EXPECT_EQ(Editor().Field, TEditorField::None);
  EXPECT_TRUE(Editor().Model.Dirty());
  Editor().Model.Undo();
  EXPECT_EQ(Title(), "texts");

  // Nine Japanese characters are 18 bytes: refused, the field stays open.
  Type(vk::F1 + 2,
       "ああああああああ"
       "あ");
  EXPECT_EQ(Editor().Field, TEditorField::Title);
  EXPECT_NE(Editor().Message.find("holds at most 17"), std::string::npos) << Editor().Message;
  Key(vk::Escape);
  RunScene(game);
  EXPECT_EQ(Editor().Field, TEditorField::None);
  EXPECT_EQ(Title(), "texts");

  // A character without a Shift_JIS form is named by its place and code.
  Type(vk::F1 + 3, "Me\xF0\x9F\x98\x80");
  EXPECT_EQ(Editor().Message, "character 3 of the author (U+1F600) has no Shift_JIS form");
  Key(vk::Back);  // the whole character goes
  Key(vk::Return);
  RunScene(game);
  EXPECT_EQ(FieldText(Editor().Model.Theme().Author), "Me");
}

TEST_F(EditorText, ACommentOfSeveralLinesGoesInTheCommentsFile) {
  Key(vk::Next);  // stage 2
  Key(vk::F1 + 5);
  Typed("Break the smile");
  Key(vk::Return);  // a new line
  Typed("笑顔から");
  form.FormKeyDown(vk::Control);
  Key(vk::Return);
  form.FormKeyUp(vk::Control);
  RunScene(game);
  EXPECT_EQ(Editor().Field, TEditorField::None);
  EXPECT_EQ(Editor().Model.Comments(),
            "[Comment1]\n[Comment2]\nBreak the smile\n" + platform::Utf8ToShiftJis("笑顔から") + "\n");
  EXPECT_TRUE(Editor().Model.CommentsChanged());
  // Opened again it holds the lines; a line too long for the pause is refused.
  Key(vk::F1 + 5);
  RunScene(game);
  EXPECT_EQ(Editor().FieldText, "Break the smile\n笑顔から");
  Typed(std::string(33, 'x'));
  form.FormKeyDown(vk::Control);
  Key(vk::Return);
  form.FormKeyUp(vk::Control);
  RunScene(game);
  EXPECT_EQ(Editor().Field, TEditorField::Comment);
  EXPECT_NE(Editor().Message.find("line 2 is 41 bytes"), std::string::npos) << Editor().Message;
}

}  // namespace
}  // namespace tabi
