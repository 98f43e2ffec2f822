// The system's locales as the first start reads them: the POSIX variables in their order of
// precedence, then the platform's list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/system_locales.h"

namespace ld {
namespace {

TEST(SystemLocales, PosixOrderThenThePlatforms) {
  const auto env = [](std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> const char* {
      const auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(app::SystemLocales(env({{"LANG", "en_US"}, {"LC_ALL", "zh_CN"}}), {"fr"}),
            (List{"zh_CN", "fr"}));
  EXPECT_EQ(app::SystemLocales(env({{"LANG", "en_US"}, {"LC_MESSAGES", "zh_CN"}}), {}),
            (List{"zh_CN"}));
  EXPECT_EQ(app::SystemLocales(env({{"LANG", "zh_TW"}, {"LC_ALL", ""}}), {}), (List{"zh_TW"}));
  EXPECT_EQ(app::SystemLocales(env({}), {"zh_CN", "en"}), (List{"zh_CN", "en"}));
}

}  // namespace
}  // namespace ld
