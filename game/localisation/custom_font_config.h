#pragma once
// The kit's default font for the interface language: Thai has a font of its own ("th"); a
// language whose every letter the headline font ("impact") draws uses it; any other language
// (Vietnamese's marked vowels, Chinese, Arabic...) uses the text face ("default") for the whole
// interface, so that one script is never drawn in two faces on a screen (the headline font's
// digits beside the fallback's words).
#include <string>

namespace tangent {

class CustomFontConfig {
 public:
  static constexpr const char* FONT_SUPPORT = "th";
  static constexpr const char* FONT_DEF = "impact";
  static constexpr const char* FONT_TEXT = "default";
  static void ValidateFontByLangCode();
  // The font the language `code` draws its interface in.
  static const char* FontFor(const std::string& code);
  // Whether the headline font draws every letter of the language `code` ("vi", "en_US").
  static bool HeadlineDrawsLanguage(const std::string& code);
};

}  // namespace tangent
