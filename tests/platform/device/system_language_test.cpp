/*
 * Checks how a device's language is worked out: a locale name maps to a SystemLanguage, the
 * environment variables are tried in order of precedence, and an override can stand in for the
 * result. The precedence test passes its own lookup function, while the override test changes the
 * real LANGUAGE variable and has to restore it.
 */
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace plat {
namespace {

TEST(SystemLanguage, LocaleNamesInTheirUsualSpellings) {
  using L = SystemLanguage;
  // For Chinese a script tag outranks the region: zh-Hant-CN is Traditional and zh_Hans_HK
  // Simplified, though the region alone would say the opposite. A bare zh stays plain Chinese. The
  // old codes iw and in still mean Hebrew and Indonesian.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh_SG", L::ChineseSimplified},  {"zh-Hans", L::ChineseSimplified},
      {"zh_TW.Big5", L::ChineseTraditional}, {"zh_HK", L::ChineseTraditional}, {"zh_MO", L::ChineseTraditional},
      {"zh-Hant", L::ChineseTraditional},    {"zh", L::Chinese},               {"ZH", L::Chinese},
      {"zh-Hant-CN", L::ChineseTraditional}, {"zh_Hans_HK", L::ChineseSimplified},
      {"en_US.UTF-8", L::English},           {"pt_BR@euro", L::Portuguese},    {"it", L::Italian},
      {"ar_SA.UTF-8", L::Arabic},            {"ar", L::Arabic},                {"ar-EG", L::Arabic},
      {"iw_IL", L::Hebrew},                  {"in", L::Indonesian},            {"id_ID", L::Indonesian},
      {"nb_NO", L::Norwegian},               {"sr_RS@latin", L::SerboCroatian}, {"hr", L::SerboCroatian},
      {"ms_MY", L::Unknown},                 {"C", L::Unknown},                {"C.UTF-8", L::Unknown},
      {"POSIX", L::Unknown},                 {"", L::Unknown},                 {"_", L::Unknown},
  };
  // Comparing names rather than enumerators makes a failure print readable text.
  for (auto [locale, expected] : cases)
    EXPECT_EQ(SystemLanguageName(LanguageFromLocale(locale)), std::string(SystemLanguageName(expected))) << locale;
}

TEST(SystemLanguage, EnvironmentPrecedenceSkipsVariablesThatNameNoLanguage) {
  struct Case {
    std::map<std::string, std::string> env;
    SystemLanguage expected;
  };
  // LANGUAGE comes first, then LC_ALL, LC_MESSAGES and LANG. LANGUAGE may be a list, and zh_TW:en
  // yields its first entry. In the Korean case the empty LANGUAGE and the C locale are passed over
  // until LANG names a language.
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::German},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, SystemLanguage::French},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP"}}, SystemLanguage::Japanese},
      {{{"LANGUAGE", "zh_TW:en"}, {"LC_ALL", "ja_JP"}}, SystemLanguage::ChineseTraditional},
      {{{"LANGUAGE", ""}, {"LC_ALL", "C.UTF-8"}, {"LANG", "ko_KR"}}, SystemLanguage::Korean},
      {{{"LC_ALL", "C"}}, SystemLanguage::Unknown},
      {{}, SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // Null means unset, as with getenv. The returned pointer belongs to the case's map, which
      // outlives the call.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LanguageFromEnvironment(lookup), c.expected) << SystemLanguageName(c.expected);
  }
}

TEST(SystemLanguage, OverrideStandsForTheDeviceUntilCleared) {
  const char* saved = std::getenv("LANGUAGE");
  // Copied before setenv, which may invalidate the pointer from getenv. From here on, saved only
  // tells whether the variable was set.
  std::string savedValue = saved ? saved : "";
  setenv("LANGUAGE", "fr_FR", 1);  // the most significant variable, so the real device reads French

  OverrideSystemLanguage(SystemLanguage::Italian);
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Italian);
  OverrideSystemLanguage(std::nullopt);
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::French);

  if (saved) setenv("LANGUAGE", savedValue.c_str(), 1);
  else unsetenv("LANGUAGE");
}

TEST(SystemLanguage, NamesAreTheEnumeratorNames) {
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::Hindi), "Hindi");
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
  // A value outside the enumerators gets a name too, so the result can be printed without checking
  // it first.
  EXPECT_STREQ(SystemLanguageName(static_cast<SystemLanguage>(999)), "Unknown");
}

}  // namespace
}  // namespace plat
