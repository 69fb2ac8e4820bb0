// The user's interface language, as its two-letter code.
#include "platform/system_language.h"

#include "platform/win32/windows_api.h"

namespace tabi::platform {

std::string SystemLanguage() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  char code[16] = {};
  if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, code, static_cast<int>(sizeof code)) <= 0) return "";
  return code;
}

}  // namespace tabi::platform
