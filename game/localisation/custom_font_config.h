#pragma once
// The kit's default font for the interface language: Thai has a font of its own ("th"), every
// other language uses "impact" (the font registry falls back per glyph for other scripts).
namespace tangent {

class CustomFontConfig {
 public:
  static constexpr const char* FONT_SUPPORT = "th";
  static constexpr const char* FONT_DEF = "impact";
  static void ValidateFontByLangCode();
};

}  // namespace tangent
