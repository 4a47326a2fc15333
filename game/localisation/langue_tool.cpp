/*
 * Maps the device's language to a language code: a switch answers for the languages listed, and
 * the rest go on to a country lookup that decides between Malay and English. The lookup is passed
 * as a function, so it runs only when the switch gives no answer.
 */
#include "game/localisation/langue_tool.h"

#include "game/localisation/langue_code.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"

#include <exception>

namespace tangent {

std::string LangueTool::DefaultLangueFor(plat::SystemLanguage language, const std::function<std::string()>& countryCode) {
  using L = plat::SystemLanguage;
  switch (language) {
    // Chinese with no script named is treated as Traditional; only ChineseSimplified gives zh_CN.
    case L::Chinese: return LangueCode::zh_TW;
    case L::ChineseSimplified: return LangueCode::zh_CN;
    case L::ChineseTraditional: return LangueCode::zh_TW;
    case L::French: return LangueCode::fr;
    case L::German: return LangueCode::de;
    case L::Indonesian: return LangueCode::id;
    case L::Japanese: return LangueCode::ja;
    case L::Korean: return LangueCode::ko;
    case L::Portuguese: return LangueCode::pt;
    case L::Russian: return LangueCode::ru;
    case L::Spanish: return LangueCode::es;
    case L::Thai: return LangueCode::th;
    case L::Turkish: return LangueCode::tr;
    case L::Vietnamese: return LangueCode::vi;
    default: break;
  }
  // A lookup that fails in any way leaves English: the language must never stop the start.
  std::string country;
  try {
    // Calling an empty std::function would throw, so it is skipped; country then stays empty and
    // the result is English.
    if (countryCode) country = countryCode();
  } catch (const std::exception& e) {
    plat::Log::Warning(std::string("@LangueTool cannot ask for the country: ") + e.what() + "; English it is");
  } catch (...) {
    plat::Log::Warning("@LangueTool cannot ask for the country; English it is");
  }
  // The match is exact: "MY" gives ms, "my" or "SG" gives en_US.
  return country == "MY" ? LangueCode::ms : LangueCode::en_US;
}

std::string LangueTool::GetSystemDefaultLangue() {
  return DefaultLangueFor(plat::DeviceSystemLanguage(), [] { return ThirdSdk::ThirdSDK::inst().GetCurCountryCode(); });
}

}  // namespace tangent
