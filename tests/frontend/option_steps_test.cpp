// The options screen's values: steps, wraps and the texts they show.
#include "frontend/option_steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "content/fixtures.h"
#include "content/settings_file.h"

namespace tabi {
namespace {

// One step of one option. Before puts the field at its starting value, Forward is true for the
// left button, and Field reads the result as a number so that toggles and numbers share one table.
struct StepCase {
  const char* Name;
  TOption Option;
  std::function<void(TSettings&)> Before;
  bool Forward;
  std::function<std::int32_t(const TSettings&)> Field;
  std::int32_t Expected;
  const char* Shown;  // the value text after the step
};

// Stored value and shown text are checked apart because they differ for some options. Friction
// shows 100 less the value, so 70 reads "30"; the draw limit shows one more, so 191 reads "192"
// and -1 reads "0".
TEST(OptionSteps, StepsWrapAtTheirEnds) {
  // Readers for the fields that several cases share; the others are written in their rows.
  const auto slider = [](const TSettings& s) { return s.Slider; };
  const auto friction = [](const TSettings& s) { return s.Friction; };
  const auto red = [](const TSettings& s) { return s.Red; };
  const auto drawNum = [](const TSettings& s) { return s.DrawNum; };
  const auto backWall = [](const TSettings& s) { return s.BackWall; };
  // A step past an end lands on the opposite end and carries no remainder: red 248 plus 8 gives 0,
  // and 0 stepped back gives 255, though 255 stepped back gives 247. Values outside the range
  // follow the same rule: a backwall of 25 stepped back becomes 19, not 24, and INT_MAX stepped
  // forward becomes 5, so the step must not overflow.
  const StepCase cases[] = {
      {"slider past its top", TOption::Slider, [](TSettings& s) { s.Slider = 300; }, true, slider, 5, "5"},
      {"slider below its bottom", TOption::Slider, [](TSettings& s) { s.Slider = 5; }, false, slider, 300, "300"},
      {"slider of a hand-edited file", TOption::Slider, [](TSettings& s) { s.Slider = INT_MAX; }, true, slider, 5, "5"},
      {"ball speed", TOption::BallSpeed, [](TSettings& s) { s.BallSpeed = 350; }, true,
       [](const TSettings& s) { return s.BallSpeed; }, 50, "50"},
      {"friction: the left button lowers it, the number shown rises", TOption::Friction,
       [](TSettings& s) { s.Friction = 75; }, true, friction, 70, "30"},
      {"friction below 5", TOption::Friction, [](TSettings& s) { s.Friction = 5; }, true, friction, 95, "5"},
      {"friction above 95", TOption::Friction, [](TSettings& s) { s.Friction = 95; }, false, friction, 5, "95"},
      {"red by 8 past 255", TOption::Red, [](TSettings& s) { s.Red = 248; }, true, red, 0, "0"},
      {"red below 0", TOption::Red, [](TSettings& s) { s.Red = 0; }, false, red, 255, "255"},
      {"red back from 255", TOption::Red, [](TSettings& s) { s.Red = 255; }, false, red, 247, "247"},
      {"blue of a hand-edited file", TOption::Blue, [](TSettings& s) { s.Blue = 1000; }, false,
       [](const TSettings& s) { return s.Blue; }, 255, "255"},
      {"draw limit -1 back", TOption::DrawNum, [](TSettings& s) { s.DrawNum = -1; }, false, drawNum, 191, "192"},
      {"draw limit to -1", TOption::DrawNum, [](TSettings& s) { s.DrawNum = 0; }, false, drawNum, -1, "0"},
      {"volume past 5", TOption::Volume, [](TSettings& s) { s.Volume = 5; }, true,
       [](const TSettings& s) { return s.Volume; }, 1, "1"},
      {"pan below 0", TOption::Pan, [](TSettings& s) { s.Pan = 0; }, false, [](const TSettings& s) { return s.Pan; }, 5,
       "5"},
      {"backwall picture", TOption::BackWall, [](TSettings& s) { s.BackWall = 1; }, true, backWall, 2, "No.1"},
      {"backwall past Random", TOption::BackWall, [](TSettings& s) { s.BackWall = 19; }, true, backWall, 0, "None"},
      {"backwall of a hand-edited file", TOption::BackWall, [](TSettings& s) { s.BackWall = 25; }, false, backWall, 19,
       "Random"},
      {"music past Random Play", TOption::BGM, [](TSettings& s) { s.BGM = 18; }, true,
       [](const TSettings& s) { return s.BGM; }, 0, "Disable"},
      {"fixed track", TOption::BGM, [](TSettings& s) { s.BGM = 15; }, true, [](const TSettings& s) { return s.BGM; },
       16, "No.16"},
      {"sound format", TOption::SEFormat, [](TSettings& s) { s.SEFormat = 6; }, true,
       [](const TSettings& s) { return s.SEFormat; }, 0, "Default"},
      {"resolution of a hand-edited file", TOption::VGA, [](TSettings& s) { s.VGA = 7; }, true,
       [](const TSettings& s) { return s.VGA; }, 0, "320x240"},
      {"pointer colour", TOption::CursorColor, [](TSettings& s) { s.CursorColor = 0; }, false,
       [](const TSettings& s) { return s.CursorColor; }, 2, "Green"},
      {"additional effects", TOption::AfterBroken, [](TSettings& s) { s.AfterBroken = 2; }, true,
       [](const TSettings& s) { return s.AfterBroken; }, 3, "Score+Spark"},
      {"a toggle ignores the button", TOption::RefrectionType, [](TSettings& s) { s.RefrectionType = true; }, false,
       [](const TSettings& s) { return s.RefrectionType ? 1 : 0; }, 0, "Standard"},
  };
  const std::string appDir = "/nowhere/";
  const TGameDirs dirs = PortableGameDirs(appDir);
  // An empty catalogue is enough here, since no case steps a directory option; those have their
  // own test below.
  const TThemeCatalogue none;
  for (const StepCase& c : cases) {
    // Fresh settings for each case, so one case's starting value cannot leak into the next.
    TSettings s = DefaultSettings(appDir);
    c.Before(s);
    // The button's direction is passed even for toggles, which flip either way.
    StepOption(s, c.Option, c.Forward, TOptionContext{dirs, none});
    // The case name is printed on failure, as the loop makes the line number alone useless.
    EXPECT_EQ(c.Field(s), c.Expected) << c.Name;
    EXPECT_EQ(OptionValueText(s, c.Option), c.Shown) << c.Name;
  }
}

// The index runs from -1, Sync Theme, through the catalogue's entries and back to -1. A step onto
// an entry also rewrites the directory string; a step onto Sync Theme does not.
TEST(OptionSteps, DirectoriesStepThroughTheCatalogue) {
  const std::string appDir = "/game/";
  const TGameDirs dirs = PortableGameDirs(appDir);
  TSettings s = DefaultSettings(appDir);
  const TThemeCatalogue none;
  // With no themes, -1 is the only position, so both directions must stay there and not reach
  // index 0 of an empty list.
  for (const bool forward : {true, false}) {
    s.Wall = s.MIDI = -1;
    StepOption(s, TOption::Wall, forward, TOptionContext{dirs, none});
    StepOption(s, TOption::MIDI, forward, TOptionContext{dirs, none});
    EXPECT_EQ(s.Wall, -1);
    EXPECT_EQ(s.MIDI, -1);
    EXPECT_EQ(OptionValueText(s, TOption::Wall), "Sync Theme");
    EXPECT_EQ(s.WallDir, appDir + "wall/2424v03");  // left as it was
  }

  TThemeCatalogue two;
  // The directory is named after the theme file without its extension: alpha.bt2 gives wall/alpha
  // for the backwalls and midi/alpha for the music.
  two.Entries = {TThemeInfo{"alpha.bt2", "", "", 15, appDir}, TThemeInfo{"beta.bt2", "", "", 15, appDir}};
  const TOptionContext c{dirs, two};
  s.Wall = -1;
  StepOption(s, TOption::Wall, true, c);
  EXPECT_EQ(s.Wall, 0);
  EXPECT_EQ(s.WallDir, "/game/wall/alpha");
  EXPECT_EQ(OptionValueText(s, TOption::Wall), "alpha/");
  s.MIDI = -1;
  // Back from -1 wraps to the last entry, 1 of 0..1.
  StepOption(s, TOption::MIDI, false, c);
  EXPECT_EQ(s.MIDI, 1);
  EXPECT_EQ(s.MIDIDir, "/game/midi/beta");
  // Forward from the last entry closes the circle at -1.
  StepOption(s, TOption::MIDI, true, c);
  EXPECT_EQ(s.MIDI, -1);
  EXPECT_EQ(s.MIDIDir, "/game/midi/beta");  // Sync Theme keeps the last directory in the file
  s.Wall = 9;                               // a catalogue that shrank since the file was written
  // Index 9 is beyond the two entries, so the step back goes to the last one, 1, and not to 8,
  // which would read outside the catalogue.
  StepOption(s, TOption::Wall, false, c);
  EXPECT_EQ(s.Wall, 1);
  EXPECT_EQ(s.WallDir, "/game/wall/beta");
}

// Quality runs 0 to 3: Low, Middle, High, Custom. The first three set the four effect fields from
// a preset, while Custom takes them from block.ini at the moment of the step.
TEST(OptionSteps, CustomQualityReadsTheFileNotThePresetLeft) {
  testing::TTempDir dir;
  const TThemeCatalogue none;
  const TGameDirs dirs = PortableGameDirs(dir.Path());
  const TOptionContext c{dirs, none};
  TSettings s = DefaultSettings(dir.Path());

  // Without a file Custom is on, on, 3, 15.
  s.Quality = 0;
  // Fills the effect fields with Low's preset first, so that values merely left over would show up
  // in the checks after the step.
  DeriveQuality(s);
  // Back from 0 wraps to 3, Custom.
  StepOption(s, TOption::Quality, false, c);
  EXPECT_EQ(s.Quality, 3);
  EXPECT_EQ(OptionValueText(s, TOption::Quality), "Custom");
  EXPECT_TRUE(s.VisualEffect);
  EXPECT_TRUE(s.Shadow);
  EXPECT_EQ(s.AfterBroken, 3);
  EXPECT_EQ(s.DrawNum, 15);

  // The file's Quality is 1, yet its four custom values are kept beside it; they come into use
  // only on the step to Custom.
  const std::string ini = "[Graphic]\r\nQuality=1\r\nVisualEffect=1\r\nShadow=0\r\nAfterBroken=2\r\nDrawNum=40\r\n";
  // Written only now, because the part above depends on there being no file.
  testing::WriteFile(dir.Path() + "block.ini", TBytes(ini.begin(), ini.end()));
  s.Quality = 1;
  DeriveQuality(s);
  StepOption(s, TOption::Quality, true, c);  // Middle to High: the preset
  EXPECT_EQ(s.Quality, 2);
  EXPECT_TRUE(s.VisualEffect);
  // High gives 15 although the file says 40, so a preset step does not look at the file's values.
  EXPECT_EQ(s.DrawNum, 15);
  StepOption(s, TOption::Quality, true, c);  // High to Custom: the file's values
  EXPECT_TRUE(s.VisualEffect);
  // Shadow off, effects 2 and limit 40 are the file's own, unlike the on, 3 and 15 that Custom has
  // without a file.
  EXPECT_FALSE(s.Shadow);
  EXPECT_EQ(s.AfterBroken, 2);
  EXPECT_EQ(s.DrawNum, 40);
  // Forward from 3 wraps to 0, and the limit drops from the file's 40 to Low's 0.
  StepOption(s, TOption::Quality, true, c);  // Custom to Low: the preset again
  EXPECT_EQ(s.Quality, 0);
  EXPECT_FALSE(s.Shadow);
  EXPECT_EQ(s.DrawNum, 0);

  // 4 lies past Custom, the last name; the text must come back empty and not be read from beyond
  // the names.
  s.Quality = 4;  // a hand-edited quality shows no name
  EXPECT_EQ(OptionValueText(s, TOption::Quality), "");
}

}  // namespace
}  // namespace tabi
