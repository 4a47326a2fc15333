#pragma once
// The device's system language, as the language a phone is set to: one value per language, with
// Chinese told apart by script (Simplified, Traditional, or unspecified).
#include <functional>
#include <optional>
#include <string_view>

namespace plat {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

// "English", "ChineseSimplified", ... (the text shown in feedback mails and logs).
const char* SystemLanguageName(SystemLanguage language);

// The language of a locale name in any of the usual spellings: "zh_CN.UTF-8", "zh-Hant-TW",
// "pt_BR@euro", "en". For Chinese the script decides (Hans, Hant), then the region (CN, SG:
// Simplified; TW, HK, MO: Traditional); "zh" alone is Chinese. "C", "POSIX", empty and
// unknown codes give Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// Where the C library looks for the language of messages: LANGUAGE (its first entry), then
// LC_ALL, LC_MESSAGES and LANG; the first that names a language wins. `getenv` is the lookup
// (std::getenv for the real environment).
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// The device's language: the override if one is set, else the environment, else SDL's
// preferred locales.
SystemLanguage DeviceSystemLanguage();
// Pretends the device is set to a language (tests, scripted runs); nullopt returns to the real one.
void OverrideSystemLanguage(std::optional<SystemLanguage> language);

}  // namespace plat
