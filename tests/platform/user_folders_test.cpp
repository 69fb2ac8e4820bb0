// The per-user folders from the XDG variables and the home directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/user_folders.h"

namespace tabi::platform {
namespace {

// Sets (or, with nullopt, unsets) a variable for one scope.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~TScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFolders, XdgVariablesThenTheHomeDirectory) {
  const std::nullopt_t unset = std::nullopt;
  const struct {
    std::optional<std::string> Home, Config, Data;
    std::string WantConfig, WantData;
  } cases[] = {
      {"/home/p", unset, unset, "/home/p/.config/tabiwaru/", "/home/p/.local/share/tabiwaru/"},
      {"/home/p", "/cfg", "/dat/", "/cfg/tabiwaru/", "/dat/tabiwaru/"},
      {"/home/p", "", "", "/home/p/.config/tabiwaru/", "/home/p/.local/share/tabiwaru/"},
      // A relative XDG path is to be ignored: it would follow the working directory.
      {"/home/p", "rel/cfg", "./dat", "/home/p/.config/tabiwaru/", "/home/p/.local/share/tabiwaru/"},
      {unset, "/cfg", unset, "/cfg/tabiwaru/", ""},
      {unset, unset, unset, "", ""},
      {"relative-home", unset, unset, "", ""},
  };
  for (const auto& c : cases) {
    const TScopedVariable home("HOME", c.Home), config("XDG_CONFIG_HOME", c.Config), data("XDG_DATA_HOME", c.Data);
    const TUserFolders f = UserFolders();
    EXPECT_EQ(f.Config, c.WantConfig) << c.Home.value_or("(no HOME)") << " " << c.Config.value_or("-");
    EXPECT_EQ(f.Data, c.WantData) << c.Home.value_or("(no HOME)") << " " << c.Data.value_or("-");
  }
}

}  // namespace
}  // namespace tabi::platform
