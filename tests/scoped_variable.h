// An environment variable set (or, with nullopt, unset) for one scope.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tabi::test {

// The C library's own calls: Windows has _putenv_s, where "" unsets.
inline void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetVariable(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

// Linux takes the system's language from LC_ALL and LANG; Windows from the
// user's interface language, which no variable of the process changes.
#ifdef _WIN32
constexpr bool LocaleChoosesLanguage = false;
#else
constexpr bool LocaleChoosesLanguage = true;
#endif

class TScopedVariable {
 public:
  TScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      SetVariable(name, *value);
    else
      UnsetVariable(name);
  }
  ~TScopedVariable() {
    if (old_)
      SetVariable(name_, *old_);
    else
      UnsetVariable(name_);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace tabi::test
