// The help page's texts: both languages on every line, each fitting where it
// is drawn, no character lost on the way to Shift_JIS; and the pages drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixture.h"
#include "frontend/help_page.h"
#include "platform/text_encoding.h"

namespace tabi {
namespace {

TEST(HelpPageTexts, EveryLineHasBothLanguagesAndFitsItsPlace) {
  std::int32_t perPage[HelpPages] = {};
  for (const THelpLine& line : HelpPageLines()) {
    const std::string where = std::string(line.Text.English) + " at " + std::to_string(line.X);
    ASSERT_TRUE(line.Page == EveryHelpPage || (line.Page >= 0 && line.Page < HelpPages)) << where;
    if (line.Page != EveryHelpPage) ++perPage[line.Page];
    for (TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
      const std::string text = HelpText(line.Text, language);
      EXPECT_FALSE(text.empty()) << where;
      // '?' is what the conversion leaves of a character Shift_JIS lacks.
      EXPECT_EQ(text.find('?'), std::string::npos) << where;
      EXPECT_LE(6 * static_cast<std::int32_t>(text.size()), HelpRightEdge - line.X) << where << ": " << text.size();
      EXPECT_LE(line.Y + ChipTextSize, 232) << where << ": past the window's frame";
    }
    const std::string english = line.Text.English;
    EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return c >= 32 && c < 127; })) << where;
  }
  for (std::int32_t page = 0; page < HelpPages; ++page) EXPECT_GT(perPage[page], 1) << "page " << page;
}

// Keeps what is drawn with the outline font.
class TTextLog final : public platform::TTextService {
 public:
  std::vector<std::string> Drawn;
  void DrawText(TSurface&, std::int32_t, std::int32_t, const std::string& text, const std::string&, std::int32_t,
                std::uint16_t) override {
    Drawn.push_back(text);
  }
  std::int32_t TextWidth(const std::string& text, const std::string&, std::int32_t) override {
    return 6 * static_cast<std::int32_t>(text.size());
  }
};

struct HelpPageDrawing : test::TScreenFixture {};

// Each page draws a picture of its own over the kept one, with the texts of
// its page in the language; closing gives the kept picture back.
TEST_F(HelpPageDrawing, EachPageShowsItsOwnPictureAndTextsInTheLanguage) {
  TTextLog log;
  Game.Graphics.Text = &log;
  THelpPage help;
  Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0x1234);
  OpenHelp(help, Game.Graphics.BackSurface);
  for (TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    std::vector<std::vector<std::uint16_t>> pictures;
    for (help.Page = 0; help.Page < HelpPages; ++help.Page) {
      log.Drawn.clear();
      DrawHelpPage(Game.Graphics, Game.Settings, language, help);
      pictures.push_back(Game.Graphics.BackSurface.Pixels());
      for (const THelpLine& line : HelpPageLines()) {
        const bool here = line.Page == help.Page || line.Page == EveryHelpPage;
        const std::string& text = HelpText(line.Text, language);
        // Drawn twice, with its shadow.
        EXPECT_EQ(std::count(log.Drawn.begin(), log.Drawn.end(), text), here ? 2 : 0)
            << "page " << help.Page << ": " << line.Text.English;
      }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
      for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  }
  Game.Graphics.BackSurface.Fill(TRect{0, 0, 320, 240}, 0);
  CloseHelp(help, Game.Graphics.BackSurface);
  EXPECT_EQ(At(0, 0), 0x1234);
  EXPECT_EQ(At(319, 239), 0x1234);
  Game.Graphics.Text = &Platform.Text();
}

}  // namespace
}  // namespace tabi
