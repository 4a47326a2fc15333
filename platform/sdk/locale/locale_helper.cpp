#include "platform/sdk/locale/locale_helper.h"

#include <cctype>

namespace plat::sdk {

std::string LocaleHelper::RegionOfLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@:"));  // encoding, modifier, next LANGUAGE entry
  // Sub-tags after the language: a script has four letters, a region two letters.
  std::size_t start = locale.find_first_of("_-");
  while (start != std::string_view::npos) {
    std::size_t end = locale.find_first_of("_-", start + 1);
    std::string_view tag = locale.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
    if (tag.size() == 2 && std::isalpha(static_cast<unsigned char>(tag[0])) && std::isalpha(static_cast<unsigned char>(tag[1]))) {
      std::string region(tag);
      for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return region;
    }
    start = end;
  }
  return "";
}

std::string LocaleHelper::countryCode(const std::optional<std::string>& setting,
                                      const std::function<const char*(const char*)>& getenv) {
  if (setting) return *setting;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv ? getenv(name) : nullptr;
    if (value && *value) return RegionOfLocale(value);  // the first one set decides, as for the language
  }
  return "";
}

}  // namespace plat::sdk
