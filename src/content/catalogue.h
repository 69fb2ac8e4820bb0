// The theme catalogue built from the "stage" directory, and stage comments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/game_dirs.h"
#include "content/theme.h"

namespace tabi {

constexpr std::size_t MaxThemes = 256;

struct TThemeInfo {
  std::string FileName;  // "name.bt2", no directory
  std::string Author;    // Shift_JIS
  std::string Title;     // Shift_JIS
  std::int32_t LastStage = 0;
  std::string Dir;  // the directory whose stage/ holds it, with its midi/ and wall/ beside; ends in "/"
};

// An archive the scan left out, and why (English).
struct TLeftOutTheme {
  std::string FileName;
  std::string Dir;
  std::string Why;
};

struct TThemeCatalogue {
  std::vector<TThemeInfo> Entries;     // at most MaxThemes, in title order
  std::vector<TLeftOutTheme> LeftOut;  // in listing order
  std::int32_t LastIndex() const { return static_cast<std::int32_t>(Entries.size()) - 1; }
};

// The comment lines of one stage; the first is always " ".
using TStageComments = std::vector<std::string>;

// fileName without its extension: the theme's base name.
std::string ThemeBaseName(const std::string& fileName);

// Titles compared with a..z folded to A..Z, other bytes by value; a prefix
// sorts first. Negative, zero or positive like strcmp.
std::int32_t CompareTitles(const std::string& a, const std::string& b);

// Sorts by title, keeping the given order among equal titles.
void SortCatalogue(TThemeCatalogue& catalogue);

// Builds the catalogue from "stage/*.bt2" of each of dirs.ThemeDirs() in
// listing order, at most 256 themes, then sorted by title; creates
// "midi/<base>" and "wall/<base>" beside the stage/ of each theme where the
// game may write. Archives that fail to load, damaged ones included, are left
// out (a failure the player is shown, and kept in LeftOut with the reason),
// and so is a player's archive named like one of the game's (a line on
// standard error says so: the two would share records). theme holds the last
// theme that loaded. The caller sets Session.Theme to 0 afterwards.
void ScanThemes(const TGameDirs& dirs, TThemeCatalogue& catalogue, TTheme& theme);

// The comment of stage (0-based) in the lines of a comments file (LF or CR LF).
TStageComments ParseStageComments(std::span<const std::uint8_t> text, std::int32_t stage);

// The comment of stage (0-based) from themeDir + "stage/<base>.exp", or just
// " " when the file is missing or unreadable.
TStageComments LoadStageComments(const std::string& themeDir, const std::string& themeFileName, std::int32_t stage);

}  // namespace tabi
