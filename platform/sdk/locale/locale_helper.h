#pragma once
// Stand-in for the game's own device plug-in that reports the country of the device: the
// country set in the QA settings, else the region of the locale the environment names
// ("pt_BR.UTF-8" gives "BR"), else empty.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat::sdk {

class LocaleHelper {
 public:
  // `getenv` is the environment lookup (std::getenv for the real one).
  static std::string countryCode(const std::optional<std::string>& setting,
                                 const std::function<const char*(const char*)>& getenv);
  // The upper-case region of a locale name, "" when it names none.
  static std::string RegionOfLocale(std::string_view locale);
};

}  // namespace plat::sdk
