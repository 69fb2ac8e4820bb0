// Which language the game's own texts are shown in.
#include "content/language.h"

namespace tabi {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the locale name is of the language with this two-letter code.
bool LocaleOf(std::string_view locale, std::string_view code) {
  if (locale.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (Lower(locale[i]) != code[i]) return false;
  if (locale.size() == code.size()) return true;
  const char next = locale[code.size()];
  return next == '_' || next == '-' || next == '.' || next == '@';
}

}  // namespace

TLanguage ChosenLanguage(std::string_view setting, std::string_view systemLanguage) {
  if (setting.size() == 2 && LocaleOf(setting, "ja")) return TLanguage::Japanese;
  if (setting.size() == 2 && LocaleOf(setting, "en")) return TLanguage::English;
  return LocaleOf(systemLanguage, "ja") ? TLanguage::Japanese : TLanguage::English;
}

}  // namespace tabi
