// The per-user folders from the XDG variables and the home directory, and the
// system's language from the locale variables.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/system_language.h"
#include "platform/user_folders.h"
#include "scoped_variable.h"

namespace tabi::platform {
namespace {

using test::TScopedVariable;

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

// The C library's order: LC_ALL over LC_MESSAGES over LANG, an empty one skipped.
TEST(SystemLanguage, LocaleVariablesInTheirOrder) {
  const std::nullopt_t unset = std::nullopt;
  const struct {
    std::optional<std::string> All, Messages, Lang;
    std::string Want;
  } cases[] = {
      {"ja_JP.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"},
      {unset, "en_GB.UTF-8", "ja_JP.UTF-8", "en_GB.UTF-8"},
      {"", "", "ja_JP.eucJP", "ja_JP.eucJP"},
      {unset, unset, unset, ""},
  };
  for (const auto& c : cases) {
    const TScopedVariable all("LC_ALL", c.All), messages("LC_MESSAGES", c.Messages), lang("LANG", c.Lang);
    EXPECT_EQ(SystemLanguage(), c.Want);
  }
}

}  // namespace
}  // namespace tabi::platform
