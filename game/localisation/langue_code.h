/*
 * Defines each language code once as a constant and pairs it with a display name in a table that
 * can be walked in order. The codes are also used as data: LangueModel stores the chosen one and
 * builds resource names from it.
 */
#pragma once
// The twenty interface languages: their codes, and each language's own name for itself, in
// the order the settings window lists them.
#include <array>

namespace tangent {

namespace LangueCode {
// The spelling matters beyond this header: "en_US" leads to "Langue/en_US_code" and
// "Langue/en_US_ui", so a changed code no longer finds its files or matches a choice already
// stored. Compare codes as strings; == on two of these pointers compares addresses.
inline constexpr const char* en_US = "en_US";
inline constexpr const char* zh_CN = "zh_CN";
inline constexpr const char* zh_TW = "zh_TW";
inline constexpr const char* pt = "pt";
inline constexpr const char* ru = "ru";
inline constexpr const char* ja = "ja";
inline constexpr const char* es = "es";
inline constexpr const char* ko = "ko";
inline constexpr const char* id = "id";
inline constexpr const char* de = "de";
inline constexpr const char* ms = "ms";
// CustomFontConfig::FONT_SUPPORT has to match this code for the language to get its own font.
inline constexpr const char* th = "th";
inline constexpr const char* vi = "vi";
inline constexpr const char* ar = "ar";
inline constexpr const char* it = "it";
inline constexpr const char* fr = "fr";
inline constexpr const char* tr = "tr";
inline constexpr const char* uk = "uk";
inline constexpr const char* pl = "pl";
inline constexpr const char* nl = "nl";
}  // namespace LangueCode

// Both pointers refer to string literals, which last as long as the program, so entries can be
// copied freely and nothing is released.
struct LangueEntry {
  const char* code;
  const char* nativeName;
};

// The size is written out and must follow the list: an extra entry does not compile, but a removed
// one leaves a last entry with null pointers.
inline constexpr std::array<LangueEntry, 20> kLangues = {{
    {LangueCode::en_US, "English"},    {LangueCode::zh_CN, "简体中文"},   {LangueCode::zh_TW, "繁體中文"},
    {LangueCode::pt, "Português"},     {LangueCode::ru, "русский язык"}, {LangueCode::ja, "日本語"},
    {LangueCode::es, "Español"},       {LangueCode::ko, "한국어"},        {LangueCode::id, "Indonesia"},
    {LangueCode::de, "Deutsche"},      {LangueCode::ms, "Melayu"},        {LangueCode::th, "ไทย"},
    {LangueCode::vi, "Tiếng việt"},    {LangueCode::ar, "العربية"},       {LangueCode::it, "Italiano"},
    {LangueCode::fr, "Le français"},   {LangueCode::tr, "Türk dili"},     {LangueCode::uk, "Українська"},
    {LangueCode::pl, "Polski"},        {LangueCode::nl, "Nederlands"},
}};

}  // namespace tangent
