// Walks the game's forty language files: every code-text file reads cleanly and translates
// every text the code shows, every UI-text table translates every text of the nine packages,
// and every text of every language has its glyphs in the language's font or the fallback chain.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/localisation/code_text_reader.h"
#include "game/localisation/game_text.h"
#include "game/localisation/langue_code.h"
#include "platform/render/text/font_registry.h"

namespace tangent {
namespace {

// Without the variable, the path is relative to the working directory, which must then be the
// source root.
std::filesystem::path Resources() {
  const char* src = std::getenv("TANGENT_SOURCE_DIR");
  return std::filesystem::path(src ? src : ".") / "resources";
}

// A file that cannot be opened gives an empty string. ReadCodeText refuses that as a document
// without a root, so a missing file still fails the test.
std::string ReadFile(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {};
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

const char* kPackages[] = {"Preload", "Home", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"};

// "itemUrl#element" of every text field with text and every button with a title in the packages.
std::set<std::string> PackageTexts() {
  // A set, so a key met twice is asked for once.
  std::set<std::string> keys;
  for (const char* file : kPackages) {
    pugi::xml_document doc;
    // A package that fails to load is reported and the walk goes on, so one run names each broken
    // file.
    EXPECT_TRUE(doc.load_file((Resources() / "UI" / (std::string(file) + ".xml")).c_str())) << file;
    std::string pkgId = doc.child("package").attribute("id").as_string();
    for (pugi::xml_node comp : doc.child("package").children("component")) {
      std::string url = "ui://" + pkgId + comp.attribute("id").as_string();
      for (pugi::xml_node child : comp.children()) {
        std::string kind = child.name();
        // The id identifies the element, and the name stands in only where there is no id.
        std::string element = child.attribute("id") ? child.attribute("id").as_string() : child.attribute("name").as_string();
        // The star looks at the first character. An absent attribute reads as an empty string, so
        // missing and empty texts are both left out.
        bool text = (kind == "text" || kind == "richtext") && *child.attribute("text").as_string();
        bool title = kind == "component" && *child.attribute("title").as_string();
        if (text || title) keys.insert(url + "#" + element);
      }
    }
  }
  return keys;
}

struct UiTable {
  std::map<std::string, std::string> texts;  // "itemUrl#element" -> text
  bool ok = false;
};

UiTable ReadUiTable(const std::string& code) {
  UiTable t;
  pugi::xml_document doc;
  t.ok = static_cast<bool>(doc.load_file((Resources() / "Langue" / (code + "_ui.xml")).c_str()));
  for (pugi::xml_node s : doc.child("strings").children("string"))
    t.texts[std::string(s.attribute("item").as_string()) + "#" + s.attribute("element").as_string()] = s.text().as_string();
  return t;
}

// Decodes UTF-8. The first byte gives the length and its top bits, and each further byte adds six.
// For C3 A9 the length is 2, the mask 0x1F leaves 3, and 3 * 64 + 0x29 gives U+00E9.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    // The check against the size keeps a sequence cut off at the end of the text from reading past
    // it.
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The faces a text of a language is drawn with: its font, then the fallback chain.
class Faces {
 public:
  // The library is started only if it is not running yet. A font name that does not resolve is
  // skipped, leaving the fallbacks.
  explicit Faces(const std::string& font) {
    if (!TTF_WasInit()) TTF_Init();
    if (auto own = registry_.Resolve(font, false, false)) Open(own->file);
    for (const auto& f : registry_.Fallbacks(false, false)) Open(f.file);
  }
  ~Faces() {
    for (TTF_Font* f : fonts_) TTF_CloseFont(f);
  }
  bool Covers(char32_t c) const {
    // Spaces, line breaks and the zero-width space have nothing to draw, so a font without them is
    // no fault.
    if (c == ' ' || c == '\n' || c == 0x200B || c == 0xA0) return true;
    for (TTF_Font* f : fonts_)
      if (TTF_GlyphIsProvided32(f, c)) return true;
    return false;
  }
  bool empty() const { return fonts_.empty(); }

 private:
  void Open(const plat::text::FontFile& file) {
    // One file can hold several faces, hence the index. A face that does not open is left out, and
    // empty() tells when none did. The size of 16 has no bearing on which glyphs exist.
    if (TTF_Font* f = TTF_OpenFontIndex(file.path.c_str(), 16, file.faceIndex)) fonts_.push_back(f);
  }
  plat::text::FontRegistry registry_;
  std::vector<TTF_Font*> fonts_;
};

// Markup tags are not drawn.
std::string WithoutTags(const std::string& s) {
  // "[b]Hi[/b]" becomes "Hi". Going byte by byte is fine, since no byte of a longer UTF-8
  // character equals a bracket.
  std::string out;
  bool inTag = false;
  for (char c : s) {
    if (c == '[') inTag = true;
    else if (c == ']') inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

TEST(LanguageFiles, EveryLanguageTranslatesEveryTextAndDrawsItsGlyphs) {
  const std::set<std::string> packageTexts = PackageTexts();
  // With no keys the UI check below would pass without testing anything.
  ASSERT_FALSE(packageTexts.empty());
  for (const auto& lang : kLangues) {
    const std::string code = lang.code;
    SCOPED_TRACE(code);
    CodeTextResult read = ReadCodeText(ReadFile(Resources() / "Langue" / (code + "_code.xml")));
    ASSERT_TRUE(read.ok) << "line " << read.line << ": " << read.error;
    // No entry is lost in the map, because the reader refuses a repeated original.
    std::map<std::string, std::string> codeTexts(read.entries.begin(), read.entries.end());
    for (const char* source : GameText::kSourceTexts)
      EXPECT_TRUE(codeTexts.count(source) && !codeTexts[source].empty()) << "no translation of " << source;

    UiTable ui = ReadUiTable(code);
    ASSERT_TRUE(ui.ok);
    for (const auto& key : packageTexts) EXPECT_TRUE(ui.texts.count(key)) << "no UI text for " << key;

    // Thai has its own font and the rest share one, the same choice the game makes at start.
    Faces faces(code == "th" ? "th" : "impact");
    ASSERT_FALSE(faces.empty());
    std::vector<std::string> all;
    for (const auto& [k, v] : codeTexts) all.push_back(v);
    for (const auto& [k, v] : ui.texts) all.push_back(v);
    // The language's own name is held to the same glyph check as its texts.
    all.push_back(lang.nativeName);
    for (const auto& text : all)
      for (char32_t c : CodePoints(WithoutTags(text)))
        EXPECT_TRUE(faces.Covers(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\"";
  }
}

}  // namespace
}  // namespace tangent
