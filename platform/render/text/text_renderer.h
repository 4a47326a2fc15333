#pragma once
// Text for the screen in any of the interface languages.
//
// A text is drawn in a logical font ("default", "impact", "th", or one the game registers)
// and, where that font lacks a glyph, in the first font of a fallback chain that has it:
// Latin, Cyrillic and Vietnamese, Chinese, Japanese and Korean, Thai, Arabic and Hebrew all
// come out without missing-glyph boxes in one line. Each run is shaped by HarfBuzz through
// SDL_ttf with its script and direction.
//
// The Unicode algorithms around shaping are ICU's (Debian's libicu): the script of each
// character (run splitting), the bidirectional algorithm (bidi.h: paragraph direction, levels,
// the order of each line), line-break opportunities with the Thai dictionary and grapheme
// clusters (text_breaks.h). What we add on top: font fallback, the image cache, and wrapping
// (line_breaker.h), which breaks only where ICU allows, cuts an over-long word only between
// clusters and never in front of closing punctuation.
//
// The tailorings we mean, and no others:
// - Korean wraps at spaces, the usual convention for Korean text (ICU would break between
//   any two syllables).
// - Paragraphs end at line feeds only; the line separator U+2028 and other mandatory breaks
//   inside a paragraph are break opportunities, not forced breaks.
//
// Images are white on transparent: tint them with SDL_SetTextureColorMod / AlphaMod. They
// are cached, keyed by style, text and layout, so a text that does not change costs one map
// look-up per frame; the least recently used images go first once the cache is over budget.
//
// Main thread only. Destroy the renderer of text (and drop its textures) before the
// SDL_Renderer it draws with.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"

struct SDL_Renderer;

namespace plat {

struct TextStyle {
  std::string font = "default";  // logical font name
  int size = 24;                 // em size in pixels, 1 to 1000
  bool bold = false, italic = false, underline = false;
  bool operator==(const TextStyle&) const = default;
};

// Alignment of the lines of a block against its widest line. It is literal: right-to-left
// text aligned Left stays at the left.
enum class TextAlign { Left, Center, Right };
const char* TextAlignName(TextAlign align);

struct TextImage {
  TexturePtr texture;         // null for text with nothing to draw (the sizes still hold)
  int width = 0, height = 0;  // pixels
  int baseline = 0;           // pixels from the top down to the first line's baseline
  int lineCount = 0;
};

// A stretch of one line drawn with one font in one direction (for layout tests and tools).
struct TextRun {
  std::string text;                // UTF-8, in reading order
  std::size_t begin = 0, end = 0;  // its bytes in the input
  std::string fontFile;
  long faceIndex = 0;              // face within a font collection
  std::string family;
  std::string script;              // ISO 15924 tag handed to the shaper: "Latn", "Arab", "Thai"...
  bool rightToLeft = false;
  int x = 0, width = 0;            // placement in the drawn line, pixels from its left edge
};

struct TextCacheStats {
  std::size_t entries = 0, bytes = 0;  // images held and their pixel memory
  std::size_t hits = 0, misses = 0;
};

class TextRenderer {
 public:
  // No text image grows past these, whatever text it is given: a translation or an overlay
  // holding a whole book would otherwise take gigabytes. A longer text is cut to its first
  // kMaxTextCharacters characters; a line wider than kMaxImageSide is cut there (a block is
  // wrapped to it); lines of a block past kMaxImageSide or kMaxImagePixels are left out. Each
  // cut is logged as a warning when the image is made.
  static constexpr std::size_t kMaxTextCharacters = 10000;
  static constexpr int kMaxImageSide = 8192;                  // pixels, a common texture limit
  static constexpr long long kMaxImagePixels = 16LL << 20;    // 64 MiB of 32-bit pixels

  // `renderer` may be null: everything but the textures still works (measuring, layout).
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Names a font by fontconfig family ("Noto Sans Thai") or by file path. False, with a
  // warning, when it is not installed: the name then keeps its earlier font, or draws in the
  // default font if it is new. Empties the cache.
  bool RegisterFont(const std::string& name, const std::string& familyOrPath);
  // Replaces the fallback chain (families in order, e.g. the Japanese CJK face first for a
  // Japanese interface). Empties the cache.
  void SetFallbackFamilies(std::vector<std::string> families);

  // One line. Line feeds and tabs read as spaces, other control characters are dropped. The
  // reference holds until the next call that may draw (keep the TextImage by value to hold
  // it longer; the texture lives as long as a TexturePtr to it does).
  const TextImage& Line(const TextStyle& style, std::string_view utf8);
  // Lines broken at '\n' and, when `wrapWidth` > 0, wrapped to that many pixels where ICU's
  // line rules allow a break (Thai at word ends). Lines are `lineSpacing` times the
  // tallest line apart.
  const TextImage& Block(const TextStyle& style, std::string_view utf8, int wrapWidth, TextAlign align,
                         float lineSpacing = 1.0f);

  int Measure(const TextStyle& style, std::string_view utf8);  // width of Line(style, utf8)
  int LineHeight(const TextStyle& style);                      // the style's font line skip

  // Whether the style's own font, without the fallback chain, draws every visible character of
  // `utf8` (spaces and invisible format characters aside).
  bool DrawsAll(const TextStyle& style, std::string_view utf8);
  // How Line() splits the text across fonts and directions, runs in reading order.
  std::vector<TextRun> SplitRuns(const TextStyle& style, std::string_view utf8);
  // The lines Block() would draw, as text.
  std::vector<std::string> BreakLines(const TextStyle& style, std::string_view utf8, int wrapWidth);

  void ClearCache();
  // Defaults: 1024 images, 64 MiB of pixels.
  void SetCacheBudget(std::size_t maxEntries, std::size_t maxBytes);
  TextCacheStats cacheStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
