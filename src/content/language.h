// The languages of the game's own texts, and which one a player gets.
#pragma once

#include <cstdint>
#include <string_view>

namespace tabi {

enum class TLanguage : std::uint8_t { Japanese, English };

// The Language key's choice ("ja" or "en", in any case). Any other value, or
// none, follows the system's language as its locale names it ("ja_JP.UTF-8",
// "ja-JP", "ja"): Japanese for Japanese, English for every other language.
TLanguage ChosenLanguage(std::string_view setting, std::string_view systemLanguage);

}  // namespace tabi
