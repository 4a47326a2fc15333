#pragma once
// The default interface language from the device: its system language picks one of the
// twenty, and the languages without their own (English, Italian, Arabic, ...) read English,
// or Malay on a device in Malaysia.
#include <functional>
#include <string>

#include "platform/device/system_language.h"

namespace tangent {

class LangueTool {
 public:
  // The device's language, with the country from the outside-services bridge.
  static std::string GetSystemDefaultLangue();
  // The same choice for a given language and country lookup (an empty country is unknown).
  static std::string DefaultLangueFor(plat::SystemLanguage language, const std::function<std::string()>& countryCode);
};

}  // namespace tangent
