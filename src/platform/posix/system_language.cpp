// The user's language from the locale variables, in the C library's order.
#include "platform/system_language.h"

#include <cstdlib>

namespace tabi::platform {

std::string SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace tabi::platform
