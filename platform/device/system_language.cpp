/*
 * Turns locale names into SystemLanguage values and picks one for the device. Names from
 * environment variables and from SDL both end in LanguageFromLocale, which cuts the text into
 * language, script and region, looks the language up in a table and sends "zh" to Chinese()
 * instead. Unknown serves as "keep looking", so a source that names nothing usable hands over to
 * the next. The one piece of shared state is the override, which DeviceSystemLanguage reads first.
 */
#include "platform/device/system_language.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace plat {
namespace {

// Empty means no override. An override holding Unknown still counts as set, and
// DeviceSystemLanguage returns it without looking further.
std::optional<SystemLanguage>& Override() {
  static std::optional<SystemLanguage> language;
  return language;
}

// Changes ASCII letters only, by hand, so the result does not depend on the C locale in force;
// other bytes pass through as they are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// ISO 639 codes (two-letter and the three-letter ones in common use) to languages.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},   {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},  {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},       {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},     {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},     {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},       {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},   {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},     {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},   {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},  {"hi", SystemLanguage::Hindi},
};

// Expects lower-case text, empty where the locale had no such part. The script is tested first, so
// "zh-Hant-CN" is Traditional despite its region; an unrecognised script falls through to the
// region.
SystemLanguage Chinese(std::string_view script, std::string_view region) {
  if (script == "hans") return SystemLanguage::ChineseSimplified;
  if (script == "hant") return SystemLanguage::ChineseTraditional;
  if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
  if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  // Indexed by the enumerator's value, so the names must keep the enum's order. Unknown has to
  // stay the last enumerator because it sets the array size; a name left out would still compile
  // and leave a null pointer at the end.
  static constexpr std::array<const char*, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> kNames = {
      "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
      "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
      "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
      "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
      "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
  };
  auto index = static_cast<std::size_t>(language);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Drop ".codeset" and "@modifier", then split "language[_-]Script[_-]REGION".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Views into the caller's text. "zh-Hant-TW" fills all three, and anything after a third part is
  // ignored.
  std::string_view parts[3];
  std::size_t count = 0;
  while (!locale.empty() && count < 3) {
    auto cut = locale.find_first_of("_-");
    parts[count++] = locale.substr(0, cut);
    locale = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
  }
  if (count == 0) return SystemLanguage::Unknown;
  std::string language = Lower(parts[0]);
  std::string script, region;
  for (std::size_t i = 1; i < count; ++i) {
    // A part of four characters is a script wherever it stands after the language; the first other
    // part is the region. So "zh_TW" has region "tw" and an empty script.
    if (parts[i].size() == 4) script = Lower(parts[i]);
    else if (region.empty()) region = Lower(parts[i]);
  }
  // "zh" has no row in kCodes, so it must be handled before the search.
  if (language == "zh") return Chinese(script, region);
  for (const auto& [code, value] : kCodes)
    if (code == language) return value;
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (!value || !*value) continue;
    std::string_view text(value);
    if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
    SystemLanguage language = LanguageFromLocale(text);
    // A value such as "C" gives Unknown and does not end the search: with only LC_ALL=C and
    // LANG=de_DE.UTF-8 set, the result is German.
    if (language != SystemLanguage::Unknown) return language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
  if (Override()) return *Override();
  SystemLanguage language = LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
  if (language != SystemLanguage::Unknown) return language;
  // Other platforms keep the language outside the environment; SDL knows where.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null, and lists the locales in order of
    // preference, so the first one that maps to a known language wins.
    for (SDL_Locale* l = locales; l->language && language == SystemLanguage::Unknown; ++l) {
      std::string name = l->language;
      if (l->country) name += std::string("_") + l->country;
      language = LanguageFromLocale(name);
    }
    SDL_free(locales);
  }
  return language;
}

void OverrideSystemLanguage(std::optional<SystemLanguage> language) { Override() = language; }

}  // namespace plat
