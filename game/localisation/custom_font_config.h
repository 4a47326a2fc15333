#pragma once
// The kit's default font for the interface language: Thai has a font of its own ("th"); a
// language whose interface texts the headline font ("impact") spells letter for letter uses
// it; any other language (Vietnamese's marked vowels, Ukrainian's ґ and ї, Chinese, Arabic...)
// uses the text face ("default") for the whole interface, so that one script is never drawn
// in two faces on a screen (the headline font's digits beside the fallback's words).
//
// The letters judged are those of the texts the language shows (its code texts and its UI
// texts), which is what the player reads, and the check needs only the fonts and ICU's
// character properties that drawing loads anyway.
#include <string>
#include <string_view>

namespace tangent {

class CustomFontConfig {
 public:
  static constexpr const char* FONT_SUPPORT = "th";
  static constexpr const char* FONT_DEF = "impact";
  static constexpr const char* FONT_TEXT = "default";
  // Sets the kit's default font for the language LangueModel loaded, from the texts it loaded.
  static void ValidateFontByLangCode();
  // The font the language `code` draws its interface in, given the texts it shows (any
  // separators between them).
  static const char* FontFor(const std::string& code, std::string_view texts);
  // The same from the language's packaged files (Langue/<code>_code, Langue/<code>_ui).
  static const char* FontFor(const std::string& code);
  // The texts those two files give, one per line (none for a file that is missing or unreadable).
  static std::string PackagedTextsOf(const std::string& code);
  // Whether the headline font draws every letter of `texts` (true when there are none).
  static bool HeadlineDraws(std::string_view texts);
};

}  // namespace tangent
